/*
 * Stores an outline as a list of operations and a flat list of their points, and turns it into
 * polygons. ParseSvg reads path text through PathReader and appends with the same MoveTo, LineTo
 * and curve methods that callers use. Flatten walks the operations and steps through the points by
 * PointsOf, so the number and order of points each method pushes must agree with both.
 */
#include "engine/core/VectorPath.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

// Reads SVG path data: command letters and numbers separated by spaces or commas.
class PathReader {
public:
    explicit PathReader(std::string_view text) : text_(text) {}

    void SkipSeparators() {
        while (pos_ < text_.size() &&
               (std::isspace(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == ','))
            ++pos_;
    }
    bool AtEnd() {
        SkipSeparators();
        return pos_ >= text_.size();
    }
    bool AtNumber() {
        SkipSeparators();
        if (pos_ >= text_.size()) return false;
        const char c = text_[pos_];
        // Looks at the first character only. A lone "-" passes here and is then refused by
        // Number().
        return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
    }
    // Needs a character left to read, which ParseSvg ensures by calling AtEnd() first. It accepts
    // any character; the switch there refuses unknown ones.
    char Command() { return text_[pos_++]; }
    bool Number(float& out) {
        if (!AtNumber()) return false;
        // from_chars doesn't accept a leading plus.
        if (text_[pos_] == '+') ++pos_;
        const char* first = text_.data() + pos_;
        // Parsing stops where the number can't go on, so "10-5" reads as 10 and then -5, with no
        // separator needed. The result doesn't depend on the locale.
        auto [end, ec] = std::from_chars(first, text_.data() + text_.size(), out);
        if (ec != std::errc()) return false;
        pos_ += static_cast<size_t>(end - first);
        return true;
    }
    bool Point(Vector2& out) { return Number(out.x) && Number(out.y); }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

float DistanceToLine(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 d = b - a;
    const float length = d.Length();
    // When the ends nearly coincide, as in a loop, there is no line to measure from and the
    // division would blow up, so the distance to the point is used.
    if (length < 1e-6f) return (p - a).Length();
    // The cross product is the area of a parallelogram on the base d, so dividing by the length
    // leaves its height. For p (5, 3) and a line from (0, 0) to (10, 0), that is 30 / 10 = 3.
    return std::abs((p.x - a.x) * d.y - (p.y - a.y) * d.x) / length;
}

// Pieces a curve is cut into so that each lies within `tolerance` of it, judged by how
// far its control points stray from the chord (a bound on the curve's own distance).
int Pieces(float controlDistance, float tolerance) {
    if (controlDistance <= tolerance) return 1;
    // Cutting a curve into n pieces shrinks the error by about n squared, hence the square root.
    // Distance 8 with tolerance 0.5 gives sqrt(16) + 1 = 5 pieces. The cap of 64 bounds the work
    // and takes priority over the tolerance.
    return std::min(64, static_cast<int>(std::ceil(std::sqrt(controlDistance / tolerance))) + 1);
}

}  // namespace

void VectorPath::MoveTo(Vector2 p) {
    ops.push_back(Op::Move);
    points.push_back(p);
}

void VectorPath::LineTo(Vector2 p) {
    ops.push_back(Op::Line);
    points.push_back(p);
}

void VectorPath::QuadTo(Vector2 control, Vector2 p) {
    ops.push_back(Op::Quad);
    // Control points go before the end point, the order in which Flatten reads them.
    points.push_back(control);
    points.push_back(p);
}

void VectorPath::CubicTo(Vector2 control1, Vector2 control2, Vector2 p) {
    ops.push_back(Op::Cubic);
    points.push_back(control1);
    points.push_back(control2);
    points.push_back(p);
}

void VectorPath::Close() {
    ops.push_back(Op::Close);
}

int VectorPath::PointsOf(Op op) {
    switch (op) {
        case Op::Move:
        case Op::Line:
            return 1;
        case Op::Quad:
            return 2;
        case Op::Cubic:
            return 3;
        case Op::Close:
            return 0;
    }
    return 0;
}

std::optional<VectorPath> VectorPath::ParseSvg(std::string_view data) {
    PathReader in(data);
    VectorPath path;
    Vector2 current, start;
    // Kept between rounds so that numbers without a letter repeat the last command: "L 1 1 2 2"
    // draws two lines.
    char command = 0;
    bool started = false;
    while (!in.AtEnd()) {
        if (!in.AtNumber()) {
            command = in.Command();
        } else if (command == 0 || command == 'Z' || command == 'z') {
            return std::nullopt;  // numbers with no command to repeat
        }
        const bool relative = std::islower(static_cast<unsigned char>(command)) != 0;
        // Fixed for the whole command: in a relative curve, the control points and the end are all
        // offsets from the point before the curve, not from one another.
        const Vector2 origin = relative ? current : Vector2{};
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        if (upper != 'M' && !started) return std::nullopt;
        Vector2 a, b, c;
        switch (upper) {
            case 'M':
                if (!in.Point(a)) return std::nullopt;
                // A relative first move starts from the default point. start is kept for Z to
                // return to.
                current = start = origin + a;
                path.MoveTo(current);
                started = true;
                // Further pairs after M are lines.
                command = relative ? 'l' : 'L';
                break;
            case 'L':
                if (!in.Point(a)) return std::nullopt;
                current = origin + a;
                path.LineTo(current);
                break;
            case 'H':
                if (!in.Number(a.x)) return std::nullopt;
                // Only x moves: "h5" at (10, 20) leads to (15, 20), while "H5" leads to (5, 20).
                current = {(relative ? current.x : 0) + a.x, current.y};
                path.LineTo(current);
                break;
            case 'V':
                if (!in.Number(a.y)) return std::nullopt;
                current = {current.x, (relative ? current.y : 0) + a.y};
                path.LineTo(current);
                break;
            case 'Q':
                if (!in.Point(a) || !in.Point(b)) return std::nullopt;
                path.QuadTo(origin + a, origin + b);
                current = origin + b;
                break;
            case 'C':
                if (!in.Point(a) || !in.Point(b) || !in.Point(c)) return std::nullopt;
                path.CubicTo(origin + a, origin + b, origin + c);
                current = origin + c;
                break;
            case 'Z':
                path.Close();
                // A relative command after Z measures from the subpath's start, not from the last
                // point drawn.
                current = start;
                break;
            default:
                // Any other letter, such as the arc command A, rejects the whole path, so a caller
                // doesn't get part of an outline.
                return std::nullopt;
        }
    }
    // Empty or blank data arrives here too and gives an empty path, not a failure.
    return path;
}

std::vector<std::vector<Vector2>> VectorPath::Flatten(float tolerance) const {
    // Keeps the divisions in Pieces() finite when the tolerance is zero or negative.
    tolerance = std::max(tolerance, 1e-3f);
    std::vector<std::vector<Vector2>> polygons;
    std::vector<Vector2> polygon;
    Vector2 start;  // where the subpath began: drawing after a Z goes on from there
    // Ends the current polygon. The closing edge is implied, so a last point equal to the first is
    // dropped, and fewer than three points enclose no area and are discarded. Open subpaths are
    // treated like closed ones. Clearing makes the vector reusable after the move.
    const auto finish = [&] {
        if (polygon.size() > 1 && polygon.back() == polygon.front()) polygon.pop_back();
        if (polygon.size() >= 3) polygons.push_back(std::move(polygon));
        polygon.clear();
    };
    size_t k = 0;
    for (Op op : ops) {
        if (op != Op::Move && op != Op::Close && polygon.empty()) polygon.push_back(start);
        // Taken by value, because the push_back calls below can reallocate the polygon and would
        // leave a reference dangling.
        const Vector2 from = polygon.empty() ? start : polygon.back();
        switch (op) {
            case Op::Move:
                finish();
                start = points[k];
                polygon.push_back(start);
                break;
            case Op::Line:
                polygon.push_back(points[k]);
                break;
            case Op::Quad: {
                const Vector2 c = points[k], to = points[k + 1];
                // A quadratic strays from its chord by at most half its control point's distance,
                // so twice the tolerance is allowed for that distance. A control 8 away with
                // tolerance 0.5 gives Pieces(8, 1) = 4.
                const int n = Pieces(DistanceToLine(c, from, to), tolerance * 2);
                // Starts at 1 because `from` is already in the polygon. At i = n, t is 1 and the
                // point is `to` itself, which lets finish() recognise a closed outline by exact
                // comparison.
                for (int i = 1; i <= n; ++i) {
                    const float t = static_cast<float>(i) / static_cast<float>(n), u = 1 - t;
                    polygon.push_back(from * (u * u) + c * (2 * u * t) + to * (t * t));
                }
                break;
            }
            case Op::Cubic: {
                const Vector2 c1 = points[k], c2 = points[k + 1], to = points[k + 2];
                const float stray =
                    std::max(DistanceToLine(c1, from, to), DistanceToLine(c2, from, to));
                // A cubic strays by at most three quarters of the larger control distance, hence
                // the factor 4/3.
                const int n = Pieces(stray, tolerance * 4.0f / 3.0f);
                for (int i = 1; i <= n; ++i) {
                    const float t = static_cast<float>(i) / static_cast<float>(n), u = 1 - t;
                    // The four weights add up to 1; halfway along they are 1/8, 3/8, 3/8 and 1/8.
                    polygon.push_back(from * (u * u * u) + c1 * (3 * u * u * t) +
                                      c2 * (3 * u * t * t) + to * (t * t * t));
                }
                break;
            }
            case Op::Close:
                finish();
                break;
        }
        // Advanced after the switch, since the cases index from this operation's first point.
        k += static_cast<size_t>(PointsOf(op));
    }
    // Stores the last subpath when the data doesn't end with a close.
    finish();
    return polygons;
}

}  // namespace engine
