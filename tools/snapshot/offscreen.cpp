#include "offscreen.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <unistd.h>

namespace snapshot {

namespace {
// Off screen there is no session and no raising of windows; Qt says so
// at every start. Everything else goes through as usual.
QtMessageHandler defaultHandler = nullptr;

void dropPlatformChatter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg &&
        (message.contains("XDG_RUNTIME_DIR") || message.contains("This plugin does not support")))
        return;
    defaultHandler(type, context, message);
}
} // namespace

OffscreenPlatform::OffscreenPlatform(int width, int height) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
    // The offscreen platform takes its screen size only from a file.
    configFile_ = QDir::temp().filePath(QString("mirufea-snapshot-%1.json").arg(getpid()));
    QFile file(configFile_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(configFile_));
    file.write(QString(R"({"screens":[{"name":"snapshot","x":0,"y":0,"width":%1,"height":%2,)"
                       R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                   .arg(width)
                   .arg(height)
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + configFile_).toUtf8());
    defaultHandler = qInstallMessageHandler(dropPlatformChatter);
}

OffscreenPlatform::~OffscreenPlatform() {
    if (!configFile_.isEmpty()) QFile::remove(configFile_);
}

} // namespace snapshot
