#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Stands in for the desktop's browser while it exists: collects every web address the
// program asks to open, so a test can check it and no browser ever starts.
class DocumentSink : public QObject
{
    Q_OBJECT

public:
    DocumentSink();
    ~DocumentSink() override;

    QList<QUrl> opened;

public Q_SLOTS:
    void Open(const QUrl& url);
};
