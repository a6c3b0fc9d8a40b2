// The game library's anchor: component types register themselves in their own source files.
namespace Structure {
int gameModuleVersion() { return 1; }
} // namespace Structure
