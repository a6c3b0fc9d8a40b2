#pragma once
// Declarations of the engine's types, for headers that only pass them by reference or pointer.
// Include the type's own header (or engine/Engine.h for the whole engine) where it is used.

namespace engine {

// The engine, its scenes and their objects.
class Engine;
class SceneQueries;
class ComponentLifecycle;
class HookFailures;
class Scene;
class GameObject;
class Component;
class Transform;
class Trackable;
struct InputEvent;
enum class InputKind;

// Handles and callback lists.
template <class T>
class Ref;
template <class... Args>
class Callback;
template <class... Args>
class CallbackList;

// Time and routines.
struct Clock;
struct Time;
class Routine;
class RoutineHandle;

// Physics.
class Physics;
class Rigidbody;
class Collider;
class BoxCollider;
class SphereCollider;

// Audio.
class AudioSystem;
class AudioBackend;
class AudioSource;
struct AudioClip;

// Widgets.
class UiSystem;
class Canvas;
class Widget;
class Image;
class Panel;
class Text;
class Button;
class ProgressBar;
class CircularProgressBar;
struct Rect;

// Rendering components.
class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;

// Content and the system's services.
class Resources;
class FieldVisitor;
struct Services;

} // namespace engine
