#pragma once

#include <QIcon>

// Icons of the tool buttons. The desktop theme's icon is used where it has one; the
// drawn fallback keeps the buttons recognisable on a bare system without any theme.
enum class ToolIcon { Information, Back, Close };

QIcon MakeToolIcon(ToolIcon which);
