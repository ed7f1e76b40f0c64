/*
 * Turns UI pieces into triangles, reorders them so that fewer draw calls are needed, and draws
 * them. addPiece() appends a piece's vertices to verts_ and records their range and box in
 * pieces_; placeTexts() gives texts their texture and coordinates; sort() groups piece indexes
 * into batches_ and copies the vertices in that order into sorted_. Because sort() groups by
 * texture, it has to come after placeTexts(). draw() uploads sorted_ but still reads vertex counts
 * from pieces_, so pieces_ must stay unchanged from sort() to the last draw().
 */
#include "platform/render/UiBatcher.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/render/UiTextCache.h"

namespace engine {
namespace {

// Pixels become clip space: on a screen 800 wide, x = 400 gives 400 / 800 * 2 - 1 = 0. The look is
// passed flat, which works because addPiece() gives the vertices of a piece the same values.
const char* kUiVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;  // size (2), corner radius, dark edge
layout(location = 5) in vec4 aMode;   // has texture, rounded, fill method, fill amount
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
flat out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vMode;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vColor = aColor;
    vShape = aShape;
    vMode = aMode;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Every element's look comes with its vertices, so one draw call covers any run of elements
// that share a texture.
const char* kUiFs = R"(
in vec2 vUv;
in vec2 vLocal;
flat in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vMode;
out vec4 fragColor;
uniform sampler2D uTex;
void main() {
    int fill = int(vMode.z + 0.5);
    float fillAmount = vMode.w;
    if (fill == 1 && vLocal.x > fillAmount) discard;
    if (fill == 2 && vLocal.y > fillAmount) discard;
    if (fill == 3) {
        vec2 q = vLocal - 0.5;
        float a = atan(q.x, q.y);
        if (a < 0.0) a += 6.2831853;
        if (a / 6.2831853 > fillAmount) discard;
    }
    vec4 c = vColor;
    if (vMode.x > 0.5) c *= texture(uTex, vUv);
    if (vMode.y > 0.5) {
        vec2 size = vShape.xy;
        vec2 p = vLocal * size;
        vec2 h = size * 0.5;
        float r = min(vShape.z, min(h.x, h.y));
        vec2 q = abs(p - h) - (h - vec2(r));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
        if (vShape.w > 0.0 && p.y < vShape.w) c.rgb *= 0.72;
    }
    fragColor = c;
}
)";

// Neighbours at x 0..100 and 100..200 fail blo.x < ahi.x (100 < 100), so they do not hold each
// other back in sort().
bool overlaps(glm::vec2 alo, glm::vec2 ahi, glm::vec2 blo, glm::vec2 bhi) {
    // Boxes that only touch share no pixel (each pixel on a shared edge belongs to one side).
    return alo.x < bhi.x && blo.x < ahi.x && alo.y < bhi.y && blo.y < ahi.y;
}

}  // namespace

bool UiBatcher::init() {
    if (!shader_.build("ui", kUiVs, kUiFs)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Floats per attribute, in the order of both the shader locations and Vertex's fields. They
    // add up to Vertex's 18 floats and give the offsets 0, 2, 4, 6, 10 and 14, so a change to
    // Vertex must be repeated here and in the shader.
    const int n[] = {2, 2, 2, 4, 4, 4};
    size_t offset = 0;
    for (unsigned i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, n[i], GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(n[i]);
    }
    return true;
}

void UiBatcher::shutdown() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    vao_ = vbo_ = 0;
    // With the size back at 0, the first non-empty draw() after another init() allocates storage
    // for the new buffer.
    vboBytes_ = 0;
}

void UiBatcher::begin() {
    verts_.clear();
    pieces_.clear();
}

// Screen y runs up while v runs down the picture, so the bottom corners (p0.y) take uv1.y. The
// local coordinates are not flipped.
void UiBatcher::emit(std::vector<Vertex>& v, const Quad& q) {
    Vertex a{q.p0.x, q.p0.y, q.uv0.x, q.uv1.y, q.l0.x, q.l0.y};
    Vertex b{q.p1.x, q.p0.y, q.uv1.x, q.uv1.y, q.l1.x, q.l0.y};
    Vertex c{q.p1.x, q.p1.y, q.uv1.x, q.uv0.y, q.l1.x, q.l1.y};
    Vertex d{q.p0.x, q.p1.y, q.uv0.x, q.uv0.y, q.l0.x, q.l1.y};
    v.insert(v.end(), {a, b, c, a, c, d});
}

// Writes the look into the caller's vertices before copying them. An empty v adds no piece, so
// lastPiece() then still means the one before.
void UiBatcher::addPiece(std::vector<Vertex>& v, const Look& l) {
    if (v.empty()) return;
    Piece p;
    p.tex = l.tex;
    p.text = l.text;
    p.stamp = l.text ? l.text->stamp : 0;
    // Taken before the insert below, so it is the index of this piece's first vertex.
    p.first = verts_.size();
    p.count = v.size();
    p.lo = p.hi = glm::vec2(v[0].x, v[0].y);
    for (Vertex& x : v) {
        x.r = l.color.r, x.g = l.color.g, x.b = l.color.b, x.a = l.color.a;
        x.sx = l.size.x, x.sy = l.size.y, x.radius = l.radius, x.edge = l.edge;
        // A text counts as textured even though its texture may not be known until placeTexts().
        x.hasTex = l.tex || l.text ? 1.0f : 0.0f;
        x.rounded = l.rounded ? 1.0f : 0.0f;
        // The fragment shader compares this number with 1, 2 and 3, so FillMethod's numbering has
        // to match it.
        x.fill = static_cast<float>(static_cast<int>(l.fill));
        x.fillAmount = l.fillAmount;
        p.lo = glm::min(p.lo, glm::vec2(x.x, x.y));
        p.hi = glm::max(p.hi, glm::vec2(x.x, x.y));
    }
    verts_.insert(verts_.end(), v.begin(), v.end());
    pieces_.push_back(p);
}

void UiBatcher::rect(glm::vec2 p0, glm::vec2 p1, const Look& l, float degrees) {
    std::vector<Vertex> v;
    emit(v, {p0, p1, {0, 0}, {1, 1}, {0, 0}, {1, 1}});
    // Only positions turn; texture and local coordinates stay with their corners. addPiece()
    // measures the box afterwards, so it encloses the turned shape: 0,0 to 100,20 turned by 90
    // degrees covers 40,-40 to 60,60.
    if (degrees != 0) {
        glm::vec2 c = (p0 + p1) * 0.5f;
        float a = glm::radians(degrees), cs = std::cos(a), sn = std::sin(a);
        for (Vertex& x : v) {
            glm::vec2 d(x.x - c.x, x.y - c.y);
            x.x = c.x + cs * d.x - sn * d.y;
            x.y = c.y + sn * d.x + cs * d.y;
        }
    }
    addPiece(v, l);
}

// Run this once per frame: coordinates of texts on a page are rescaled in place, and a second run
// would scale them again. The TextTex objects must still be alive here.
void UiBatcher::placeTexts(const UiTextCache& cache) {
    const float n = static_cast<float>(cache.pageSize());
    for (Piece& p : pieces_) {
        const TextTex* t = p.text;
        if (!t) continue;
        // A negative page means the text has a texture of its own, so its coordinates stay as they
        // are.
        if (t->page < 0) {
            p.tex = t->ownTex;
            continue;
        }
        p.tex = cache.pageTexture(t->page);
        // The picture starts one pixel inside its spot. With a page size of 1024, spot.x = 99 and
        // w = 50, u = 0 becomes 100/1024 and u = 1 becomes 150/1024.
        const glm::vec2 o(static_cast<float>(t->spot.x + 1), static_cast<float>(t->spot.y + 1));
        const glm::vec2 size(static_cast<float>(t->w), static_cast<float>(t->h));
        for (size_t i = p.first; i < p.first + p.count; ++i) {
            Vertex& v = verts_[i];
            v.u = (o.x + v.u * size.x) / n;
            v.v = (o.y + v.v * size.y) / n;
        }
    }
}

// Only pieces that overlap must keep
// their order, so a piece may be drawn as soon as every earlier piece it overlaps is: batch by
// batch, every piece that may be drawn and has the batch's texture (or none) goes in. The next
// batch takes the texture with the fewest pieces still waiting, so a texture under which other
// pieces lie (texts on button sprites) waits until those are drawn and its pieces go together.
void UiBatcher::sort() {
    batches_.clear();
    const size_t n = pieces_.size();
    auto& ps = pieces_;
    if (!batching_) {
        for (size_t i = 0; i < n; ++i) {
            batches_.emplace_back();
            batches_.back().tex = ps[i].tex;
            batches_.back().pieces.push_back(i);
        }
    } else {
        // Overlapping pairs, found by a sweep across x.
        std::vector<size_t> byX(n);
        for (size_t i = 0; i < n; ++i) byX[i] = i;
        std::sort(byX.begin(), byX.end(),
                  [&](size_t a, size_t b) { return ps[a].lo.x < ps[b].lo.x; });
        std::vector<int> waits(n, 0);
        std::vector<std::vector<size_t>> after(n);
        for (size_t a = 0; a < n; ++a) {
            const Piece& p = ps[byX[a]];
            // Pieces are ordered by left edge, so the first one starting at or beyond p's right
            // edge ends the search.
            for (size_t b = a + 1; b < n && ps[byX[b]].lo.x < p.hi.x; ++b) {
                const Piece& q = ps[byX[b]];
                if (!overlaps(p.lo, p.hi, q.lo, q.hi)) continue;
                // The lower index was added earlier and must be drawn first. waits counts the
                // earlier overlapping pieces a piece still needs.
                size_t lo = std::min(byX[a], byX[b]), hi = std::max(byX[a], byX[b]);
                after[lo].push_back(hi);
                ++waits[hi];
            }
        }
        std::vector<char> done(n, 0);
        std::map<unsigned, int> left;  // pieces not drawn yet, by texture
        for (const Piece& p : ps) ++left[p.tex];
        std::vector<size_t> ready;
        for (size_t i = 0; i < n; ++i)
            if (waits[i] == 0) ready.push_back(i);
        size_t drawn = 0;
        // Each round draws something: the lowest undrawn piece has nothing left to wait for, so
        // ready is not empty.
        while (drawn < n) {
            // The texture with the fewest pieces still waiting, first come on a tie.
            std::map<unsigned, int> readyOf;
            for (size_t i : ready) ++readyOf[ps[i].tex];
            unsigned tex = 0;
            int best = -1;
            size_t first = n;
            for (size_t i : ready) {
                unsigned t = ps[i].tex;
                // Untextured pieces have no say in the choice. If nothing else is ready, tex stays
                // 0 and the batch takes just those.
                if (t == 0) continue;
                // Counts this texture's blocked pieces. With three buttons, a text on each and one
                // free text, the buttons score 3 - 3 = 0 and the texts 4 - 1 = 3, so the buttons
                // go first and all four texts share the second call.
                int waiting = left[t] - readyOf[t];
                if (best < 0 || waiting < best || (waiting == best && i < first)) {
                    best = waiting;
                    tex = t;
                    first = i;
                }
            }
            batches_.emplace_back();
            Batch& batch = batches_.back();
            batch.tex = tex;
            // Pieces freed by this batch's may join it, in draw order among themselves.
            std::sort(ready.begin(), ready.end());
            std::vector<size_t> rest;
            for (size_t k = 0; k < ready.size(); ++k) {
                // Copied out, since the insert below may move the list's storage.
                size_t i = ready[k];
                if (ps[i].tex != 0 && ps[i].tex != tex) {
                    rest.push_back(i);
                    continue;
                }
                done[i] = 1;
                ++drawn;
                --left[ps[i].tex];
                batch.pieces.push_back(i);
                for (size_t j : after[i])
                    if (--waits[j] == 0) {
                        // Later in the list than i: kept sorted by inserting in place.
                        ready.insert(std::upper_bound(ready.begin() + static_cast<long>(k) + 1,
                                                      ready.end(), j),
                                     j);
                    }
            }
            ready.swap(rest);
        }
    }
    // A copy, so verts_ keeps the draw order that each piece's first refers to.
    sorted_.clear();
    sorted_.reserve(verts_.size());
    for (const Batch& b : batches_)
        for (size_t k : b.pieces) {
            const Piece& p = pieces_[k];
            sorted_.insert(sorted_.end(), verts_.begin() + static_cast<long>(p.first),
                           verts_.begin() + static_cast<long>(p.first + p.count));
        }
}

int UiBatcher::draw(glm::vec2 screen) {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t bytes = sorted_.size() * sizeof(Vertex);
    if (bytes > vboBytes_) {
        // At least doubles, so a slowly growing UI does not reallocate every frame: from 1000
        // bytes, a need of 1200 gives 2000 and a need of 5000 gives 5000.
        vboBytes_ = std::max(bytes, vboBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), sorted_.data());
    shader_.use();
    shader_.set("uScreen", screen);
    shader_.set("uTex", 0);
    glActiveTexture(GL_TEXTURE0);
    int calls = 0;
    size_t first = 0;
    unsigned bound = ~0u;
    for (const Batch& b : batches_) {
        size_t n = 0;
        for (size_t k : b.pieces) n += pieces_[k].count;
        // An untextured batch leaves the binding alone, so the next batch can reuse it without
        // another bind.
        if (b.tex && b.tex != bound) {
            glBindTexture(GL_TEXTURE_2D, b.tex);
            bound = b.tex;
        }
        glDrawArrays(GL_TRIANGLES, static_cast<int>(first), static_cast<int>(n));
        ++calls;
        // sorted_ holds the batches back to back, so each range starts where the last one ended.
        first += n;
    }
    return calls;
}

}  // namespace engine
