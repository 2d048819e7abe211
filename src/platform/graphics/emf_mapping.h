#pragma once

#include "platform/base/containers.h"
#include "platform/graphics/emf_records.h"

namespace pvword {

struct Point2 {
    double x = 0;
    double y = 0;
};

// The affine map of [MS-EMF] 2.2.28 XForm.
struct Affine {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

    static Affine Of(const XForm& form);
    Point2 Apply(Point2 p) const { return {p.x * m11 + p.y * m21 + dx, p.x * m12 + p.y * m22 + dy}; }
    // This map after `first`: the result applies `first`, then this.
    Affine After(const Affine& first) const;
};

// The playback state of an EMF that decides where its coordinates land ([MS-EMF] 3.1.1.1 and 3.1.1.2): world
// transform, map mode, window and viewport. Points come out in the units of the reference device.
class EmfMapping {
public:
    // `pixelsPerMillimetre` of the reference device, for the map modes of fixed units.
    EmfMapping(double pixelsPerMillimetreX, double pixelsPerMillimetreY);

    void SetMapMode(u32 mode);
    void SetWindowOrigin(PointL origin) { m_current.windowOrigin = {double(origin.x), double(origin.y)}; }
    void SetWindowExtent(PointL extent);
    void SetViewportOrigin(PointL origin) { m_current.viewportOrigin = {double(origin.x), double(origin.y)}; }
    void SetViewportExtent(PointL extent);
    void ScaleWindowExtent(i32 xNum, i32 xDenom, i32 yNum, i32 yDenom);
    void ScaleViewportExtent(i32 xNum, i32 xDenom, i32 yNum, i32 yDenom);
    void SetWorldTransform(const XForm& form) { m_current.world = Affine::Of(form); }
    void ModifyWorldTransform(const XForm& form, u32 mode);

    void Save() { m_saved.push_back(m_current); }
    // [MS-EMF] 2.3.11.6: a negative count is relative to the newest saved state, a positive one absolute.
    void Restore(i32 which);

    Point2 Map(Point2 logical) const;
    Point2 Map(PointL logical) const { return Map(Point2{double(logical.x), double(logical.y)}); }
    // How long a logical length along each axis comes out.
    double ScaleX() const;
    double ScaleY() const;
    // Whether the map mirrors, which turns the sense of arcs round.
    bool Mirrors() const;

private:
    struct State {
        u32 mapMode = 1;  // MM_TEXT
        Point2 windowOrigin;
        Point2 windowExtent{1, 1};
        Point2 viewportOrigin;
        Point2 viewportExtent{1, 1};
        Affine world;
    };

    Affine Page() const;
    void ScaleExtent(Point2& extent, i32 xNum, i32 xDenom, i32 yNum, i32 yDenom);

    State m_current;
    Vector<State> m_saved;
    double m_pixelsPerMillimetreX;
    double m_pixelsPerMillimetreY;
};

}  // namespace pvword
