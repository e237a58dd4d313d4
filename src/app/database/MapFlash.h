#pragma once
// A short highlight of one place of the map: a ring that closes in on the
// place twice within a second, drawn by the map window over its image (its
// paintOnTop). Only the small square around the place is ever repainted, and
// the map itself is not drawn again for it.
//
// User-interface thread only.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

class QPainter;

namespace kiv {

class CKivView;
class Viewport;

class MapFlash : public QObject {
    Q_OBJECT
public:
    // `viewport` is the one `view` shows; it must outlive this.
    MapFlash(const Viewport& viewport, QObject* parent = nullptr);
    ~MapFlash() override;

    // Flashes the place in `view`; a flash still running starts afresh there.
    void Start(CKivView* view, double lat, double lon);
    bool running() const { return timer_.isActive(); }
    // The window pixels the flash draws on now; empty when it does not run
    // or the place is not in view.
    QRect area() const;

private:
    void Tick();
    void Stop();
    void Paint(QPainter& painter) const;

    const Viewport& viewport_;
    QPointer<CKivView> view_;
    QTimer timer_;
    QElapsedTimer clock_;
    double lat_ = 0;
    double lon_ = 0;
    QRect shown_; // what the last repaint was asked for
};

} // namespace kiv
