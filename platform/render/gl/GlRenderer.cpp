/*
 * Turns a RenderList into OpenGL ES 3 draws in whatever framebuffer is bound, or into an image.
 * Create builds the programs and uploads the primitives; Draw then goes through meshes with their
 * outlines, lines, particles and the interface, in that order. The last three gather vertices in
 * one scratch list, which DrawFlat uploads, draws and empties, so each stage must flush before the
 * next fills it. DrawToImage wraps Draw with an offscreen framebuffer and reads the pixels back.
 * The GL context must be current throughout, also on destruction.
 */
#include "platform/render/gl/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/render/gl/PrimitiveMesh.h"

namespace breakroom::platform::render::gl {

namespace {

// Locations 0 and 1 must match the attribute pointers that Create records for each mesh.
const char* kMeshVS = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat4 uModel;
out vec3 vNormal;
void main() {
    vNormal = mat3(uModel) * aNormal;
    gl_Position = uMvp * vec4(aPos, 1.0);
})";

// uLightDir is the way the light travels, hence the minus. Light going straight down, (0, -1, 0),
// on a floor with normal (0, 1, 0) gives diffuse 1; a face turned away gets 0 and keeps only
// ambient and emission.
const char* kMeshFS = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec3 lit = uColor.rgb * (uAmbient + uLightColor * diffuse) + uEmission;
    fragColor = vec4(lit, uColor.a);
})";

// The outline hull: the mesh grown along its outline directions by the width in world units,
// in one flat colour.
const char* kOutlineVS = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 aOutline;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform float uWidth;
void main() {
    vec3 dir = normalize(uNormalMatrix * aOutline.xyz);
    vec3 world = (uModel * vec4(aPos, 1.0)).xyz + dir * (uWidth * aOutline.w);
    gl_Position = uViewProj * vec4(world, 1.0);
})";

const char* kOutlineFS = R"(#version 300 es
precision mediump float;
uniform vec4 uOutlineColor;
out vec4 fragColor;
void main() {
    fragColor = uOutlineColor;
})";

const char* kFlatVS = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMvp * vec4(aPos, 1.0);
})";

// The texture multiplies the vertex colour, so with the white texture the colour comes through
// unchanged and untextured shapes can share this program.
const char* kFlatFS = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
})";

// One vertex of the flat program: nine floats, with position at float 0, texture coordinates at 3
// and colour at 5. Create repeats these offsets in its attribute pointers, so a change here must
// be made there too.
struct FlatVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
};

// The inverse transpose of the model's rotation and scale: how its normals turn, also under
// non-uniform scale. Column-major, as GL takes a mat3. False when the matrix is singular.
bool NormalMatrix(const Mat4& model, float out[9]) {
    // Mat4 is indexed m[column][row], so a, b, c is the first row of the rotation and scale part,
    // d, e, f the second and g, h, i the third.
    const float(*m)[4] = model.m;
    const float a = m[0][0], b = m[1][0], c = m[2][0];
    const float d = m[0][1], e = m[1][1], f = m[2][1];
    const float g = m[0][2], h = m[1][2], i = m[2][2];
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // A flattened model, for instance one with scale 0 on an axis, has no inverse; leaving here
    // also avoids the division by zero below.
    if (std::fabs(det) < 1e-12f)
        return false;
    // inverse(M)^T = cofactor(M) / det; out[col * 3 + row].
    const float k = 1 / det;
    // For a model scaled by (2, 1, 1) the determinant is 2 and k is 0.5, so out[0] is 0.5 while
    // out[4] and out[8] are 1: normals shrink along the stretched axis.
    out[0] = (e * i - f * h) * k, out[3] = -(d * i - f * g) * k, out[6] = (d * h - e * g) * k;
    out[1] = -(b * i - c * h) * k, out[4] = (a * i - c * g) * k, out[7] = -(a * h - b * g) * k;
    out[2] = (b * f - c * e) * k, out[5] = -(a * f - c * d) * k, out[8] = (a * e - b * d) * k;
    return true;
}

// Whether the model mirrors (a negative scale on one axis), which turns its faces inside out.
bool Mirrors(const Mat4& model) {
    const float(*m)[4] = model.m;
    // The sign of the determinant tells. Scale (-1, 1, 1) gives -1 and mirrors; (-1, -1, 1) gives
    // 1, as two mirrorings make a rotation.
    return m[0][0] * (m[1][1] * m[2][2] - m[2][1] * m[1][2]) -
               m[1][0] * (m[0][1] * m[2][2] - m[2][1] * m[0][2]) +
               m[2][0] * (m[0][1] * m[1][2] - m[1][1] * m[0][2]) <
           0;
}

// Returns 0 on failure, which GL does not use as a shader name, and leaves the driver's log in
// `error`. The log is cut to fit the buffer.
GLuint Compile(GLenum type, const char* source, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader did not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Returns 0 when either shader or the link fails, with the reason in `error`; nothing made on the
// way is left behind.
GLuint Link(const char* vs, const char* fs, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v)
        return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it together with the program, so this
    // holds for both outcomes of the link.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shaders did not link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace

struct GlRenderer::Impl {
    GLuint meshProgram = 0, flatProgram = 0, outlineProgram = 0;
    // Location -1 is one that GL ignores on upload, so a uniform the driver dropped as unused
    // needs no check.
    GLint uOutlineViewProj = -1, uOutlineModel = -1, uOutlineNormal = -1, uOutlineWidth = -1,
          uOutlineColor = -1;
    GLint uMvp = -1, uModel = -1, uColor = -1, uEmission = -1, uLightDir = -1, uLightColor = -1,
          uAmbient = -1;
    GLint uFlatMvp = -1, uTexture = -1;
    struct Mesh {
        GLuint vao = 0, vbo = 0;
        GLuint outlineVbo = 0;  // OutlineDirection per vertex, at location 2
        GLsizei count = 0;
    };
    // Indexed by the integer value of a draw's mesh kind, in the order in which Create fills it.
    Mesh meshes[6];
    GLuint flatVao = 0, flatVbo = 0;
    // Room in flatVbo, counted in vertices and not in bytes.
    std::size_t flatCapacity = 0;
    GLuint whiteTexture = 0;
    // A white disc whose alpha falls off towards its rim: what a particle is drawn with.
    GLuint spriteTexture = 0;
    // The particles' draw order, far to near (squared distance, index), reused each frame.
    std::vector<std::pair<float, std::uint32_t>> particleOrder;
    // What the GPU holds for one texture id. `version` is the uploaded version plus one, so that 0
    // can mean not uploaded yet.
    struct Uploaded {
        GLuint texture = 0;
        std::uint32_t version = 0;
    };
    // Entries stay until the renderer is destroyed; a new version of a texture reuses the entry of
    // its id.
    std::unordered_map<std::uint64_t, Uploaded> textures;
    // The offscreen target of DrawToImage, made on its first call; 0 until then.
    GLuint fbo = 0, colorRb = 0, depthRb = 0;
    int fboWidth = 0, fboHeight = 0;
    std::vector<FlatVertex> flat;  // reused scratch

    // Also runs when Create gives up halfway: GL's delete calls ignore the name 0, so objects that
    // were not made yet need no test.
    ~Impl() {
        for (auto& m : meshes) {
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.outlineVbo);
            glDeleteVertexArrays(1, &m.vao);
        }
        glDeleteBuffers(1, &flatVbo);
        glDeleteVertexArrays(1, &flatVao);
        glDeleteTextures(1, &whiteTexture);
        glDeleteTextures(1, &spriteTexture);
        for (auto& [id, t] : textures)
            glDeleteTextures(1, &t.texture);
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &colorRb);
        glDeleteRenderbuffers(1, &depthRb);
        glDeleteProgram(meshProgram);
        glDeleteProgram(flatProgram);
        glDeleteProgram(outlineProgram);
    }

    // The mesh grown by its outline width with its front faces culled: only the rim that
    // sticks out around the silhouette stays once the mesh is drawn over it. The primitives
    // wind their front faces clockwise on screen (a mirroring model turns that round).
    void DrawOutline(const MeshDraw& d, const Mat4& viewProj, std::size_t& drawCalls) {
        float normal[9];
        // A singular model gets no outline. This leaves before any GL state changes, so the mesh
        // program is still in use for the caller.
        if (!NormalMatrix(d.model, normal))
            return;
        const Mesh& mesh = meshes[static_cast<int>(d.mesh)];
        glUseProgram(outlineProgram);
        // View-projection and model go in separately because the shader grows the hull in world
        // space, between the two steps.
        glUniformMatrix4fv(uOutlineViewProj, 1, GL_FALSE, &viewProj.m[0][0]);
        glUniformMatrix4fv(uOutlineModel, 1, GL_FALSE, &d.model.m[0][0]);
        glUniformMatrix3fv(uOutlineNormal, 1, GL_FALSE, normal);
        glUniform1f(uOutlineWidth, d.outlineWidth);
        const Color& c = d.outlineColor;
        glUniform4f(uOutlineColor, c.r, c.g, c.b, c.a);
        const bool sheet = IsSheet(d.mesh);
        if (sheet) {
            // A sheet has no inside to show: its grown copy lies in its plane, pushed back in
            // depth so that the sheet itself is drawn over it.
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1, 4);
        } else {
            glEnable(GL_CULL_FACE);
            // GL judges front faces by their winding on screen. Without the switch, a mirrored
            // model would lose its back faces and the hull would cover the mesh.
            glFrontFace(Mirrors(d.model) ? GL_CCW : GL_CW);
            glCullFace(GL_FRONT);
        }
        glBindVertexArray(mesh.vao);
        glDrawArrays(GL_TRIANGLES, 0, mesh.count);
        ++drawCalls;
        // The caller draws its meshes with both states off, so the one enabled above is switched
        // off again.
        glDisable(sheet ? GL_POLYGON_OFFSET_FILL : GL_CULL_FACE);
        // The caller sets the mesh uniforms right after this without choosing a program; without
        // this line they would go to the outline program.
        glUseProgram(meshProgram);
    }

    GLuint TextureFor(const std::shared_ptr<const Texture>& t) {
        // Also guards the upload, which reads width * height * 4 bytes: a 2 x 2 texture needs 16,
        // and one with fewer falls back to white.
        if (!t || t->width <= 0 || t->height <= 0 ||
            t->rgba.size() <
                static_cast<std::size_t>(t->width) * static_cast<std::size_t>(t->height) * 4) {
            return whiteTexture;
        }
        Uploaded& u = textures[t->id];
        if (!u.texture)
            glGenTextures(1, &u.texture);
        // A new entry holds 0, so a texture at version 0 compares 0 with 1 and is uploaded; the
        // next frame finds 1 and skips it.
        if (u.version != t->version + 1) {
            glBindTexture(GL_TEXTURE_2D, u.texture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t->width, t->height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, t->rgba.data());
            // GL's default minifying filter expects mipmaps. None are uploaded, so without this
            // the texture would be incomplete and would not sample properly.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            u.version = t->version + 1;
        }
        return u.texture;
    }

    // Soft round sprites facing the camera, blended far to near over what is drawn; they test
    // depth against the meshes but write none, so they never hide each other.
    void DrawParticles(const RenderList& list, const Mat4& viewProj, std::size_t& drawCalls) {
        if (list.particles.empty())
            return;
        particleOrder.clear();
        for (std::size_t i = 0; i < list.particles.size(); ++i) {
            Vec3 d = list.particles[i].position - list.cameraPosition;
            // The squared distance sorts the same way as the distance and saves the square root.
            particleOrder.emplace_back(d.x * d.x + d.y * d.y + d.z * d.z,
                                       static_cast<std::uint32_t>(i));
        }
        // The index breaks ties, since std::sort does not keep equal items in order and such
        // sprites could flicker. (25, 0), (4, 1), (25, 2) becomes 0, 2, 1.
        std::sort(particleOrder.begin(), particleOrder.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        // The camera's right and up in the world: the first two rows of the view's rotation.
        const Mat4& v = list.view;
        Vec3 right = Vec3{v.m[0][0], v.m[1][0], v.m[2][0]}.Normalized();
        Vec3 up = Vec3{v.m[0][1], v.m[1][1], v.m[2][1]}.Normalized();
        for (const auto& [distance, index] : particleOrder) {
            const ParticleDraw& p = list.particles[index];
            const float half = p.size * 0.5f;
            Vec3 r = right * half, u = up * half;
            const Color& c = p.color;
            auto vert = [&](Vec3 q, float tu, float tv) {
                flat.push_back({q.x, q.y, q.z, tu, tv, c.r, c.g, c.b, c.a});
            };
            // The corners run bottom left, bottom right, top right, top left. With size 2 at the
            // origin, right along X and up along Y, a is (-1, -1, 0) and cc is (1, 1, 0).
            Vec3 a = p.position - r - u, b = p.position + r - u, cc = p.position + r + u,
                 d = p.position - r + u;
            // Two triangles share the diagonal from a to cc. The texture's v runs downwards, so
            // the bottom corners take 1.
            vert(a, 0, 1), vert(b, 1, 1), vert(cc, 1, 0);
            vert(a, 0, 1), vert(cc, 1, 0), vert(d, 0, 0);
        }
        glDepthMask(GL_FALSE);
        DrawFlat(viewProj, GL_TRIANGLES, spriteTexture, drawCalls);
        // Must come back on: glClear obeys the depth mask too, and the next frame's depth clear
        // would do nothing.
        glDepthMask(GL_TRUE);
    }

    // Draws what the scratch list holds and empties it; an empty list costs no draw call. Changes
    // the bound vertex array, buffer, program and texture, so callers must not count on theirs
    // afterwards.
    void DrawFlat(const Mat4& mvp, GLenum mode, GLuint texture, std::size_t& drawCalls) {
        if (flat.empty())
            return;
        glBindVertexArray(flatVao);
        glBindBuffer(GL_ARRAY_BUFFER, flatVbo);
        if (flat.size() > flatCapacity) {
            // Growing at least twofold keeps reallocations rare: with room for 100 vertices, 101
            // asks for 200 and 350 asks for 350.
            flatCapacity = std::max(flat.size(), flatCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(flatCapacity * sizeof(FlatVertex)), nullptr,
                         GL_DYNAMIC_DRAW);
        }
        // Overwrites the start of the buffer on each call. GL runs commands in order, so draws
        // issued earlier still see their own vertices.
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(flat.size() * sizeof(FlatVertex)), flat.data());
        glUseProgram(flatProgram);
        glUniformMatrix4fv(uFlatMvp, 1, GL_FALSE, &mvp.m[0][0]);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1i(uTexture, 0);
        glDrawArrays(mode, 0, static_cast<GLsizei>(flat.size()));
        ++drawCalls;
        // Keeps the vector's memory for the next batch.
        flat.clear();
    }
};

// Needs a current GL context. On an error the half-built renderer goes out of scope and frees what
// it had made.
engine::Result<std::unique_ptr<GlRenderer>> GlRenderer::Create() {
    std::string error;
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    r->_impl = std::make_unique<Impl>();
    Impl& m = *r->_impl;
    m.meshProgram = Link(kMeshVS, kMeshFS, error);
    // Each link is tried only if the one before succeeded, so `error` holds the first failure.
    m.flatProgram = m.meshProgram ? Link(kFlatVS, kFlatFS, error) : 0;
    m.outlineProgram = m.flatProgram ? Link(kOutlineVS, kOutlineFS, error) : 0;
    if (!m.meshProgram || !m.flatProgram || !m.outlineProgram)
        return engine::Error{error};
    m.uOutlineViewProj = glGetUniformLocation(m.outlineProgram, "uViewProj");
    m.uOutlineModel = glGetUniformLocation(m.outlineProgram, "uModel");
    m.uOutlineNormal = glGetUniformLocation(m.outlineProgram, "uNormalMatrix");
    m.uOutlineWidth = glGetUniformLocation(m.outlineProgram, "uWidth");
    m.uOutlineColor = glGetUniformLocation(m.outlineProgram, "uOutlineColor");
    m.uMvp = glGetUniformLocation(m.meshProgram, "uMvp");
    m.uModel = glGetUniformLocation(m.meshProgram, "uModel");
    m.uColor = glGetUniformLocation(m.meshProgram, "uColor");
    m.uEmission = glGetUniformLocation(m.meshProgram, "uEmission");
    m.uLightDir = glGetUniformLocation(m.meshProgram, "uLightDir");
    m.uLightColor = glGetUniformLocation(m.meshProgram, "uLightColor");
    m.uAmbient = glGetUniformLocation(m.meshProgram, "uAmbient");
    m.uFlatMvp = glGetUniformLocation(m.flatProgram, "uMvp");
    m.uTexture = glGetUniformLocation(m.flatProgram, "uTexture");

    for (int k = 0; k < 6; ++k) {
        std::vector<Vertex> verts = MakePrimitive(static_cast<PrimitiveKind>(k));
        auto& mesh = m.meshes[k];
        glGenVertexArrays(1, &mesh.vao);
        glGenBuffers(1, &mesh.vbo);
        // The vertex array records each attribute pointer together with the buffer bound at that
        // moment, so it is bound first and each buffer before its pointers.
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)),
                     verts.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glEnableVertexAttribArray(1);
        // Normals follow directly after the three position floats, which fixes how Vertex must
        // begin.
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(3 * sizeof(float)));
        std::vector<OutlineDirection> outline =
            MakeOutlineDirections(static_cast<PrimitiveKind>(k), verts);
        glGenBuffers(1, &mesh.outlineVbo);
        // Binding another buffer does not disturb attributes 0 and 1, which remember the vertex
        // buffer they were set up with.
        glBindBuffer(GL_ARRAY_BUFFER, mesh.outlineVbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(outline.size() * sizeof(OutlineDirection)),
                     outline.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(OutlineDirection), nullptr);
        mesh.count = static_cast<GLsizei>(verts.size());
    }
    glGenVertexArrays(1, &m.flatVao);
    glGenBuffers(1, &m.flatVbo);
    glBindVertexArray(m.flatVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.flatVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                          reinterpret_cast<void*>(5 * sizeof(float)));

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m.whiteTexture);
    glBindTexture(GL_TEXTURE_2D, m.whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // The particle sprite: opaque in the middle, fading smoothly to nothing at the rim.
    constexpr int kSprite = 64;
    // All bytes start at 255, so the colour is white throughout and only the alpha is written
    // below.
    std::vector<std::uint8_t> sprite(kSprite * kSprite * 4, 255);
    for (int y = 0; y < kSprite; ++y) {
        for (int x = 0; x < kSprite; ++x) {
            // Maps pixel centres to -1..1 across the sprite: x = 0 gives 0.5 / 32 - 1 = -0.984 and
            // x = 63 gives 0.984, so the disc is symmetrical.
            float dx = (static_cast<float>(x) + 0.5f) / (kSprite * 0.5f) - 1;
            float dy = (static_cast<float>(y) + 0.5f) / (kSprite * 0.5f) - 1;
            // One minus the squared distance from the centre; it goes below 0 in the corners,
            // where the clamp makes it 0.
            float fade = std::clamp(1 - (dx * dx + dy * dy), 0.0f, 1.0f);
            // The smoothstep curve, level at both ends: fade 0.5 gives 0.25 * 2 = 0.5, stored as
            // 128. The + 3 picks the alpha byte.
            sprite[static_cast<std::size_t>((y * kSprite + x) * 4 + 3)] =
                static_cast<std::uint8_t>(std::lround(255 * fade * fade * (3 - 2 * fade)));
        }
    }
    glGenTextures(1, &m.spriteTexture);
    glBindTexture(GL_TEXTURE_2D, m.spriteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSprite, kSprite, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 sprite.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GL keeps an error until it is read, so this one check covers the setup calls above.
    if (glGetError() != GL_NO_ERROR) {
        return engine::Error{"the GL renderer could not set up its buffers"};
    }
    return r;
}

// Defined here, where Impl is a complete type.
GlRenderer::~GlRenderer() = default;

// Draws into the framebuffer that is bound when it is called; DrawToImage relies on that.
void GlRenderer::Draw(const RenderList& list, int width, int height) {
    Impl& m = *_impl;
    _drawCalls = 0;
    glViewport(0, 0, width, height);
    glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, list.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Set anew each frame, because the interface stage at the end leaves the depth test off.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Meshes show both of their sides; only outline hulls turn culling on for themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const Mat4 viewProj = list.projection * list.view;
    Vec3 light = list.lightDirection.Normalized();
    // Uniforms belong to the program in use. The light is the same for all meshes, so it is set
    // once, before the loop.
    glUseProgram(m.meshProgram);
    glUniform3f(m.uLightDir, light.x, light.y, light.z);
    glUniform3f(m.uLightColor, list.lightColor.r, list.lightColor.g, list.lightColor.b);
    glUniform3f(m.uAmbient, list.ambient.r, list.ambient.g, list.ambient.b);
    // Opaque first, then transparent ones so blending sees what lies behind them.
    for (int pass = 0; pass < 2; ++pass) {
        for (const MeshDraw& d : list.meshes) {
            // Alpha from 0.999 up counts as opaque, which leaves room for rounding. Within a pass,
            // meshes keep the order of the list.
            bool transparent = d.color.a < 0.999f;
            if (transparent != (pass == 1))
                continue;
            // Drawn first, so that the mesh covers all of the hull but its rim.
            if (d.outlineWidth > 0)
                m.DrawOutline(d, viewProj, _drawCalls);
            const auto& mesh = m.meshes[static_cast<int>(d.mesh)];
            Mat4 mvp = viewProj * d.model;
            glUniformMatrix4fv(m.uMvp, 1, GL_FALSE, &mvp.m[0][0]);
            glUniformMatrix4fv(m.uModel, 1, GL_FALSE, &d.model.m[0][0]);
            glUniform4f(m.uColor, d.color.r, d.color.g, d.color.b, d.color.a);
            glUniform3f(m.uEmission, d.emission.r, d.emission.g, d.emission.b);
            glBindVertexArray(mesh.vao);
            glDrawArrays(GL_TRIANGLES, 0, mesh.count);
            ++_drawCalls;
        }
    }

    // Lines: ribbons whose width faces the camera.
    for (const LineDraw& line : list.lines) {
        // Written as i + 1 < size because size - 1 would wrap round for an empty line. Four points
        // give three segments; a single point gives none.
        for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
            Vec3 a = line.points[i], b = line.points[i + 1];
            Vec3 along = (b - a).Normalized();
            Vec3 toCam = (list.cameraPosition - (a + b) * 0.5f).Normalized();
            Vec3 side = Vec3::Cross(along, toCam).Normalized() * (line.width * 0.5f);
            const Color& c = line.color;
            auto v = [&](Vec3 p) { m.flat.push_back({p.x, p.y, p.z, 0, 0, c.r, c.g, c.b, c.a}); };
            v(a - side), v(a + side), v(b + side), v(a - side), v(b + side), v(b - side);
        }
    }
    // All lines go out in one draw. This also empties the scratch list before the particles fill
    // it.
    m.DrawFlat(viewProj, GL_TRIANGLES, m.whiteTexture, _drawCalls);

    m.DrawParticles(list, viewProj, _drawCalls);

    // The interface over everything, in pixels with the origin at the bottom left; consecutive
    // quads with the same texture share one draw.
    glDisable(GL_DEPTH_TEST);
    Mat4 ortho =
        Mat4::Orthographic(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    // Interface triangles first, batch by batch; then the quads (the fade) over them.
    for (const UiBatch& b : list.uiBatches) {
        if (b.count == 0)
            continue;
        if (b.clipped) {
            // glScissor counts window pixels from the bottom left, as the interface does, so the
            // clip needs no conversion beyond dropping fractions. A negative size would be a GL
            // error, hence the clamp to 0.
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(b.clipX), static_cast<GLint>(b.clipY),
                      static_cast<GLsizei>(std::max(0.0f, b.clipWidth)),
                      static_cast<GLsizei>(std::max(0.0f, b.clipHeight)));
        }
        // The second limit stops a batch whose range runs past the end of the index list.
        for (std::uint32_t i = b.first; i < b.first + b.count && i < list.uiIndices.size(); ++i) {
            std::uint32_t vi = list.uiIndices[i];
            if (vi >= list.uiVertices.size())
                continue;
            const UiVertex& v = list.uiVertices[vi];
            m.flat.push_back({v.x, v.y, 0, v.u, v.v, v.color.r, v.color.g, v.color.b, v.color.a});
        }
        // Flushed per batch, since texture and clip may differ from one to the next.
        m.DrawFlat(ortho, GL_TRIANGLES, m.TextureFor(b.texture), _drawCalls);
        // Left on, the scissor would also cut the batches after this one, and the next frame's
        // clear.
        if (b.clipped)
            glDisable(GL_SCISSOR_TEST);
    }
    // 0 stands for no texture yet; the first quad differs from it, but the list is still empty, so
    // nothing is drawn.
    GLuint current = 0;
    for (const UiQuad& q : list.ui) {
        GLuint tex = m.TextureFor(q.texture);
        // Draws the finished run with its own texture before the new one starts. Quads with
        // textures A, A, B, A take three draws, as reordering them would change what overlaps
        // what.
        if (tex != current && !m.flat.empty())
            m.DrawFlat(ortho, GL_TRIANGLES, current, _drawCalls);
        current = tex;
        const Color& c = q.color;
        auto v = [&](float x, float y, float u, float vv) {
            m.flat.push_back({x, y, 0, u, vv, c.r, c.g, c.b, c.a});
        };
        // The bottom edge y0 takes v1 and the top edge y1 takes v0, because texture rows run from
        // the top down.
        v(q.x0, q.y0, q.u0, q.v1), v(q.x1, q.y0, q.u1, q.v1), v(q.x1, q.y1, q.u1, q.v0);
        v(q.x0, q.y0, q.u0, q.v1), v(q.x1, q.y1, q.u1, q.v0), v(q.x0, q.y1, q.u0, q.v0);
    }
    // The last run has no following quad to flush it.
    if (!m.flat.empty())
        m.DrawFlat(ortho, GL_TRIANGLES, current, _drawCalls);
    glBindVertexArray(0);
}

Image GlRenderer::DrawToImage(const RenderList& list, int width, int height) {
    Image img;
    DrawToImage(list, width, height, img);
    return img;
}

// Fills the caller's image, so one passed in again can reuse its memory.
void GlRenderer::DrawToImage(const RenderList& list, int width, int height, Image& img) {
    Impl& m = *_impl;
    // The framebuffer is kept between calls, and storage is allocated anew only when the size
    // changes.
    if (!m.fbo || m.fboWidth != width || m.fboHeight != height) {
        if (!m.fbo) {
            glGenFramebuffers(1, &m.fbo);
            glGenRenderbuffers(1, &m.colorRb);
            glGenRenderbuffers(1, &m.depthRb);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, m.colorRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, m.depthRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m.colorRb);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m.depthRb);
        m.fboWidth = width;
        m.fboHeight = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
    Draw(list, width, height);
    img.width = width;
    img.height = height;
    img.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Must read before the framebuffer is unbound below. Four bytes per pixel meet GL's default
    // row alignment, so the rows come without padding.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL reads rows from the bottom; images keep them from the top.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Swaps rows from the outside in. With height 5, rows 0 and 1 trade places with 4 and 3, and
    // row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(img.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         img.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         img.rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    }
}

// Counts a pixel once, by its worst channel, and only above the tolerance: differences of 0, 3, 1,
// 0 count at tolerance 2 but not at 3.
ImageDifference CompareImages(const Image& a, const Image& b, int tolerance) {
    ImageDifference d;
    // Images of different shape cannot be matched pixel by pixel, so they report the largest
    // difference and the larger pixel count: 4 x 4 against 2 x 2 gives 16.
    if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) {
        d.maxChannelDelta = 255;
        d.pixelsOver = static_cast<std::size_t>(std::max(a.width * a.height, b.width * b.height));
        return d;
    }
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        d.maxChannelDelta = std::max(d.maxChannelDelta, worst);
        if (worst > tolerance)
            ++d.pixelsOver;
    }
    return d;
}

}  // namespace breakroom::platform::render::gl
