#pragma once
// The camera kinds as content names them: cameras, virtual cameras with their composer and
// noise, target groups, impulse sources, the brain that shows the live virtual camera, and the
// orthographic fit of 2D scenes.

#include "platform/camera/BlendDefinition.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraComposer.h"
#include "platform/camera/CameraImpulseSource.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/CameraState.h"
#include "platform/camera/CameraTargetGroup.h"
#include "platform/camera/OrthographicFit.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/TypeBuilder.h"
#include "platform/engine/World.h"

namespace breakroom::platform::camera {

void Describe(content::EnumBuilder<CameraClearFlags>& b);
void Describe(content::EnumBuilder<RenderingPath>& b);
void Describe(content::EnumBuilder<BlendStyle>& b);

void Describe(content::TypeBuilder<LensSettings>& b);
void Describe(content::TypeBuilder<TargetGroupMember>& b);
void Describe(content::TypeBuilder<ImpulseDefinition>& b);
void Describe(content::TypeBuilder<BlendDefinition>& b);

void Describe(content::TypeBuilder<Camera>& b);
void Describe(content::TypeBuilder<VirtualCamera>& b);
void Describe(content::TypeBuilder<CameraComposer>& b);
void Describe(content::TypeBuilder<CameraNoise>& b);
void Describe(content::TypeBuilder<CameraTargetGroup>& b);
void Describe(content::TypeBuilder<CameraImpulseSource>& b);
void Describe(content::TypeBuilder<CameraBrain>& b);
void Describe(content::TypeBuilder<OrthographicFit>& b);

void RegisterCameraContentKinds(engine::World& world);

}  // namespace breakroom::platform::camera
