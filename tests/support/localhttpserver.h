#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

namespace nulajka::testing {

// An HTTP server on 127.0.0.1 for pages the tests load: each path answers with its page, an
// unknown path with an empty page. A page marked as never finishing sends its head and the
// start of its body and then nothing more. Keeps the headers of the last request.
class LocalHttpServer : public QTcpServer
{
public:
    // The headers of the last request, by lower-case name.
    QMap<QByteArray, QByteArray> headers;

    LocalHttpServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
        listen(QHostAddress::LocalHost);
    }

    void addPage(const QByteArray &path, const QByteArray &html) { pages_.insert(path, html); }
    // A page whose answer promises 100000 bytes and never sends them all.
    void addNeverEndingPage(const QByteArray &path, const QByteArray &start)
    {
        pages_.insert(path, start);
        neverEnding_.insert(path, true);
    }

    QString url(const QString &path = QStringLiteral("/")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }

private:
    QMap<QByteArray, QByteArray> pages_;
    QMap<QByteArray, bool> neverEnding_;

    void answer(QTcpSocket *socket)
    {
        const QByteArray request = socket->readAll();
        const QByteArray path = request.split(' ').value(1);
        headers.clear();
        for (const QByteArray &line : request.split('\n').mid(1)) {
            const int colon = line.indexOf(':');
            if (colon > 0)
                headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
                                "Cache-Control: max-age=3600\r\n"
                                "Set-Cookie: navsteva=1; Max-Age=3600\r\n";
        const QByteArray body = pages_.value(path);
        const qsizetype length = neverEnding_.value(path) ? 100000 : body.size();
        socket->write(head + "Content-Length: " + QByteArray::number(length) + "\r\n\r\n" + body);
    }
};

} // namespace nulajka::testing
