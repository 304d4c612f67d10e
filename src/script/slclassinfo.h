#pragma once

namespace strovia {

// Run-time class description of the counted objects: the class name that
// error messages quote and the parent link behind "is this class or derived
// from it" tests (used by equality, assignment and the interpreter's
// polymorphic built-ins).
struct TSLClassInfo {
  const char* Name;
  const TSLClassInfo* Parent;

  bool InheritsFrom(const TSLClassInfo& Ancestor) const {
    for (const TSLClassInfo* C = this; C != nullptr; C = C->Parent)
      if (C == &Ancestor)
        return true;
    return false;
  }
};

} // namespace strovia

// Declares the class info of a counted class; Parent must declare it too.
#define STROVIA_SL_CLASS(Class, ParentClass)                                                       \
public:                                                                                            \
  static const ::strovia::TSLClassInfo& StaticClassInfo() {                                        \
    static const ::strovia::TSLClassInfo Info{#Class, &ParentClass::StaticClassInfo()};            \
    return Info;                                                                                   \
  }                                                                                                \
  const ::strovia::TSLClassInfo& GetClassInfo() const override {                                   \
    return StaticClassInfo();                                                                      \
  }                                                                                                \
                                                                                                   \
private:
