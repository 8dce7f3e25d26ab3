#pragma once
// The engine's own component types (widgets, audio sources, physics, cameras, packages).
namespace tl {

class ComponentRegistry;

void registerEngineComponents(ComponentRegistry& registry);

}  // namespace tl
