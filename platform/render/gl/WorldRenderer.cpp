#include "platform/render/gl/WorldRenderer.h"

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/character/FigureModel.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShaderProperty.h"
#include "platform/vscript/FadeOverlay.h"

namespace breakroom::platform::render::gl {

using namespace engine;

namespace {
PrimitiveKind ToKind(PrimitiveMesh mesh) {
    return static_cast<PrimitiveKind>(static_cast<int>(mesh));
}

// The outline a renderer asks for with "_OutlineWidth" (its property block's, else its
// material's, as the highlight effect and animated materials set it) in "_OutlineColor", black
// when neither gives a colour.
void ResolveOutline(const Renderer& r, MeshDraw& draw) {
    static const int kWidth = ShaderProperty::ToID("_OutlineWidth");
    static const int kColor = ShaderProperty::ToID("_OutlineColor");
    draw.outlineWidth = std::max(0.0f, r.ResolveFloat(kWidth));
    if (draw.outlineWidth <= 0)
        return;
    const Material* m = r.sharedMaterial();
    if (r.propertyBlock().HasColor(kColor) || (m && m->HasColor(kColor)))
        draw.outlineColor = r.ResolveColor(kColor);
}
}  // namespace

void WorldRenderer::Gather(World& world, int width, int height, RenderList& list) {
    list.Clear();
    static const int kColor = ShaderProperty::ToID("_Color");
    static const int kEmission = ShaderProperty::ToID("_EmissionColor");

    if (camera::Camera* cam = camera::Camera::main(world)) {
        list.view = cam->worldToCameraMatrix();
        list.projection = cam->projectionMatrix();
        list.cameraPosition = cam->transform().position();
        list.clearColor = cam->backgroundColor;
    } else {
        // No camera: a view from behind and above the origin, so a scene still shows, on the
        // default background (not the one a camera of an earlier scene left in the list).
        list.clearColor = RenderList{}.clearColor;
        list.cameraPosition = {0, 5, -10};
        list.view =
            (Mat4::TRS({}, {}, {1, 1, -1}) *
             Mat4::TRS(list.cameraPosition, Quat::LookRotation(-list.cameraPosition), Vec3::One())
                 .Inverse());
        list.projection =
            Mat4::Perspective(60, height > 0 ? float(width) / float(height) : 1, 0.3f, 1000);
    }

    auto& settings = world.Service<RenderSettings>();
    list.ambient = settings.ambientLight;
    auto& registry = world.Service<RenderRegistry>();
    bool lit = false;
    for (Light* light : registry.lights()) {
        if (light->type != LightType::Directional)
            continue;
        list.lightDirection = light->transform().forward();
        list.lightColor = light->color * light->intensity;
        lit = true;
        break;
    }
    if (!lit)
        list.lightColor = Color::Black();

    for (Renderer* r : registry.renderers()) {
        if (auto* mesh = dynamic_cast<MeshRenderer*>(r)) {
            MeshDraw& draw = list.meshes.emplace_back(
                MeshDraw{ToKind(mesh->mesh), mesh->transform().localToWorldMatrix(),
                         mesh->ResolveColor(kColor), mesh->ResolveColor(kEmission)});
            ResolveOutline(*mesh, draw);
        } else if (auto* line = dynamic_cast<LineRenderer*>(r)) {
            auto points = line->GetPositions();
            if (points.size() < 2)
                continue;
            LineDraw draw;
            draw.width = (line->startWidth + line->endWidth) * 0.5f;
            // A material (or block) tints the line's own colours; a line with neither draws
            // in them as they are (the unset tint would be clear and hide it).
            const bool tinted = line->sharedMaterial() || line->propertyBlock().HasColor(kColor);
            draw.color = Color::Lerp(line->startColor, line->endColor, 0.5f) *
                         (tinted ? line->ResolveColor(kColor) : Color::White());
            Mat4 toWorld =
                line->useWorldSpace ? Mat4::Identity() : line->transform().localToWorldMatrix();
            for (Vec3 p : points)
                draw.points.push_back(line->useWorldSpace ? p : toWorld.MultiplyPoint(p));
            if (line->loop)
                draw.points.push_back(draw.points.front());
            list.lines.push_back(std::move(draw));
        }
    }

    // Characters' figures: a primitive per bone, in the bone's space.
    world.FindObjectsByType<character::FigurePart>(false, _figures);
    for (const character::FigurePart* part : _figures) {
        Vec3 scale = part->size;
        PrimitiveKind kind = PrimitiveKind::Box;
        if (part->shape == character::PrimitiveShape::Sphere) {
            kind = PrimitiveKind::Sphere;
            scale = {part->size.x, part->size.x, part->size.x};
        } else if (part->shape == character::PrimitiveShape::Capsule) {
            kind = PrimitiveKind::Capsule;
            scale = {part->size.x, part->size.y * 0.5f,
                     part->size.x};  // the capsule mesh is 2 long
        }
        Mat4 model = part->transform().localToWorldMatrix() *
                     Mat4::TRS(part->center, Quat::Identity(), scale);
        list.meshes.push_back({kind, model, part->color, Color::Black()});
    }

    // Particles of the active systems; a disabled system holds none.
    world.FindObjectsByType<particles::ParticleSystem>(false, _particleSystems);
    for (const particles::ParticleSystem* system : _particleSystems) {
        for (const particles::Particle& p : system->particles()) {
            if (p.size <= 0 || p.color.a <= 0)
                continue;
            list.particles.push_back({p.position, p.size, p.color});
        }
    }

    _ui.Gather(world, width, height, list);
    for (auto& overlay : _overlays)
        overlay(world, list, width, height);

    // The scene-transition overlay covers everything.
    world.FindObjectsByType<vscript::FadeOverlay>(false, _fades);
    for (const vscript::FadeOverlay* fade : _fades) {
        Color c = fade->DrawColor();
        if (c.a <= 0)
            continue;
        list.ui.push_back(
            {0, 0, static_cast<float>(width), static_cast<float>(height), 0, 0, 1, 1, c, nullptr});
    }
}

void WorldRenderer::Draw(World& world, int width, int height) {
    Gather(world, width, height, _list);
    _renderer->Draw(_list, width, height);
}

Image WorldRenderer::DrawToImage(World& world, int width, int height) {
    Gather(world, width, height, _list);
    return _renderer->DrawToImage(_list, width, height);
}

void WorldRenderer::DrawToImage(World& world, int width, int height, Image& out) {
    Gather(world, width, height, _list);
    _renderer->DrawToImage(_list, width, height, out);
}

}  // namespace breakroom::platform::render::gl
