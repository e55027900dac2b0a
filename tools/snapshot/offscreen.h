#pragma once
// Without a chosen platform, the windows are drawn off screen on a
// screen of a fixed size, so every picture comes out the same.
#include <QString>

namespace snapshot {

// Points QT_QPA_PLATFORM at the offscreen platform with a screen of the
// given size in pixels, unless the caller chose a platform already.
// Lives as long as the application object: it owns the screen's file.
class OffscreenPlatform {
public:
    OffscreenPlatform(int width, int height);
    ~OffscreenPlatform();
    OffscreenPlatform(const OffscreenPlatform&) = delete;
    OffscreenPlatform& operator=(const OffscreenPlatform&) = delete;

private:
    QString configFile_;
};

} // namespace snapshot
