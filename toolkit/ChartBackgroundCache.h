#pragma once

class QChart;

// Keeps a chart's background, the panel with its border and rounded corners that fills the
// whole chart, as a picture at the screen's resolution, drawn again only when the chart's
// size or the background's look changes. Qt Charts draws that panel as an antialiased path
// on every repaint of the chart, whatever changed; the raster engine fills a path that
// large row by row on a pool of threads, and handing the rows over cost more than anything
// else on a chart. For backgrounds with a border of at most one pixel, as the screens'
// are; returns false, and changes nothing, for a wider border or a chart without a
// background.
bool CacheChartBackground(QChart* chart);
