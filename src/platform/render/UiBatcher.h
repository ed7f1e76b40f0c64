#pragma once
// Inside the UI renderer: a frame's UI as one vertex buffer. Every element's look travels with
// its vertices (colour, shape, fill, texture or not), so runs of pieces that share a texture are
// drawn by one call, as far as the draw order allows: a piece moves ahead of others only when it
// overlaps none of them.
//
// A frame: begin(), pieces added in draw order, placeTexts() once the last text has its place,
// sort(), then draw() as often as the frame needs. Needs a current GL context. Main thread.
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/GlShader.h"
#include "platform/ui/Widgets.h"

namespace engine {

struct TextTex;
class UiTextCache;

class UiBatcher {
  public:
    struct Vertex {
        float x, y, u, v, lx, ly;
        float r = 1, g = 1, b = 1, a = 1;
        float sx = 0, sy = 0, radius = 0, edge = 0;
        float hasTex = 0, rounded = 0, fill = 0, fillAmount = 1;
    };

    // A run of vertices with one texture (0: none) and the screen box it covers.
    struct Piece {
        unsigned tex = 0;
        const TextTex* text = nullptr;  // a text: its place in the atlas is set last
        uint64_t stamp = 0;
        size_t first = 0, count = 0;
        glm::vec2 lo{0}, hi{0};
    };

    // Pieces drawn by one call: they share a texture (untextured pieces go with any).
    struct Batch {
        unsigned tex = 0;
        std::vector<size_t> pieces;
    };

    // A quad of an element.
    struct Quad {
        glm::vec2 p0, p1;    // screen pixels (origin bottom-left)
        glm::vec2 uv0, uv1;  // texture coordinates (v down the picture)
        glm::vec2 l0, l1;    // position across the whole element, 0..1
    };

    // How a piece looks.
    struct Look {
        glm::vec4 color{1};
        unsigned tex = 0;
        const TextTex* text = nullptr;  // instead of tex: the text's picture, wherever it ends up
        bool rounded = false;
        glm::vec2 size{0};
        float radius = 0, edge = 0;
        FillMethod fill = FillMethod::None;
        float fillAmount = 1;
    };

    // The program and the vertex buffer; false when the program does not build.
    bool init();
    // Deletes them (in the current context).
    void shutdown();

    // Starts a frame's pieces.
    void begin();
    // The two triangles of a quad, for a piece.
    static void emit(std::vector<Vertex>& v, const Quad& q);
    // Adds the vertices as one piece of the frame with that look.
    void addPiece(std::vector<Vertex>& v, const Look& l);
    // A rectangle as a piece, turned by `degrees` round its centre.
    void rect(glm::vec2 p0, glm::vec2 p1, const Look& l, float degrees = 0);
    // The piece added last.
    Piece& lastPiece() { return pieces_.back(); }

    // A text's place on its page is known once the frame's last text has found one (a page
    // packed again moves the texts on it): its pieces get their texture and coordinates now.
    void placeTexts(const UiTextCache& cache);
    // Sorts the pieces into batches, one draw call each.
    void sort();
    // Draws the sorted batches into the bound frame buffer of that size: one vertex upload, one
    // call a batch. Returns the calls made.
    int draw(glm::vec2 screen);

    // Off, every piece is a batch of its own, in plain draw order.
    void setBatching(bool on) { batching_ = on; }

    const std::vector<Vertex>& vertices() const { return verts_; }
    const std::vector<Piece>& pieces() const { return pieces_; }
    size_t batchCount() const { return batches_.size(); }
    // Hands the frame's vertices and pieces over (the kept layer remembers what it holds) for
    // the vectors given, which the next begin() clears.
    void swapFrame(std::vector<Vertex>& verts, std::vector<Piece>& pieces) {
        std::swap(verts, verts_);
        std::swap(pieces, pieces_);
    }

  private:
    GlShader shader_;
    unsigned vao_ = 0, vbo_ = 0;
    size_t vboBytes_ = 0;
    bool batching_ = true;
    // This frame's pieces, in draw order, and the batches they were sorted into.
    std::vector<Vertex> verts_, sorted_;
    std::vector<Piece> pieces_;
    std::vector<Batch> batches_;
};

}  // namespace engine
