#pragma once
// TObject and class references: the root of every class of the system.
//
// A class reference (`TClasse`) is the address of the class's one TInfoClasse, which holds its
// Delphi-style name ("TOrdreReseau"), its parent and, for classes that can be re-created from a
// stream, its factory constructor and its instanciator declaration. Classes are told apart by
// the identity of that address, never by name (two classes may share a name).
//
// Every class of the object model names itself with KORVALE_CLASSE(Classe, Parent) at the top of
// its body; the macro leaves the access `public`. The class's name (the one written on the wire
// and in files, upper-cased by the meta-information) is the C++ name; a class whose name differs
// from its C++ name, typically each instance of one template standing for many classes whose
// names are irregular, gives it with KORVALE_CLASSE_NOMMEE(Classe, Parent, nom), `nom` being any
// constant `const char*` expression (a template parameter's member, say). Both define:
//   static TClasse ClasseStatique()   the class reference (built on first call, thread-safe);
//   TClasse ClassType() const         the class reference of the object's dynamic class.
// When the class has a public constructor (temporary: bool, container: IInterface*,
// destroy-at-zero: bool) and is not abstract, the reference carries a factory calling it
// through Creer<> (serialisable objects); when the class (or an ancestor) has a static
// DeclarerInstanciateurs(IMetaInfo*), the reference carries it.
#include <type_traits>

namespace korvale {

class TObject;
class IInterface;
class IMetaInfo;
struct TInfoClasse;
using TClasse = const TInfoClasse*;

struct TInfoClasse {
  const char* nom;                                      // "TOrdreReseau"
  TClasse parent;                                       // none for TObject
  TObject* (*fabrique)(bool temporaire, IInterface* conteneur, bool detruireAZero);
  void (*declarerInstanciateurs)(TClasse classe, IMetaInfo* metaInfo);
};

// True when `classe` is `ancetre` or one of its descendants.
bool HeriteDe(TClasse classe, TClasse ancetre) noexcept;

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static TClasse ClasseStatique() noexcept;
  virtual TClasse ClassType() const noexcept { return ClasseStatique(); }
  const char* ClassName() const noexcept { return ClassType()->nom; }
  bool InheritsFrom(TClasse ancetre) const noexcept { return HeriteDe(ClassType(), ancetre); }

  // Frees the object (Delphi's Free): BeforeDestruction, then the destructors. Objects of the
  // object model are freed this way (or with korvale::Free(p) when p may be none), never with
  // `delete`.
  void Free() noexcept {
    BeforeDestruction();
    delete this;
  }

 protected:
  // Runs before the destructors when the object is freed with Free.
  virtual void BeforeDestruction() noexcept {}
};

// Free(objet) on a pointer that may be none.
inline void Free(TObject* objet) noexcept {
  if (objet) objet->Free();
}

// Creates an object and then runs its after-construction step (AfterConstruction), the moment
// from which an interfaced object created with destroy-at-zero may destroy itself. Objects
// whose class has that step must be created through Creer (or call it themselves).
template <class T, class... A>
T* Creer(A&&... arguments) {
  T* objet = new T(static_cast<A&&>(arguments)...);
  if constexpr (requires { objet->AfterConstruction(); }) objet->AfterConstruction();
  return objet;
}

namespace detail {
template <class C>
constexpr auto FabriqueDe() {
  using F = TObject* (*)(bool, IInterface*, bool);
  if constexpr (!std::is_abstract_v<C> && std::is_constructible_v<C, bool, IInterface*, bool>)
    return static_cast<F>([](bool t, IInterface* c, bool d) -> TObject* { return Creer<C>(t, c, d); });
  else
    return static_cast<F>(nullptr);
}
template <class C>
constexpr auto DeclarerDe() {
  using F = void (*)(TClasse, IMetaInfo*);
  if constexpr (requires(TClasse k, IMetaInfo* m) { C::DeclarerInstanciateurs(k, m); })
    return static_cast<F>([](TClasse k, IMetaInfo* m) { C::DeclarerInstanciateurs(k, m); });
  else
    return static_cast<F>(nullptr);
}
}  // namespace detail

}  // namespace korvale

#define KORVALE_CLASSE(Classe, Parent) KORVALE_CLASSE_NOMMEE(Classe, Parent, #Classe)

#define KORVALE_CLASSE_NOMMEE(Classe, Parent, Nom)                                              \
 public:                                                                                        \
  static ::korvale::TClasse ClasseStatique() noexcept {                                         \
    static const ::korvale::TInfoClasse info{Nom, Parent::ClasseStatique(),                     \
                                             ::korvale::detail::FabriqueDe<Classe>(),           \
                                             ::korvale::detail::DeclarerDe<Classe>()};          \
    return &info;                                                                               \
  }                                                                                             \
  ::korvale::TClasse ClassType() const noexcept override { return ClasseStatique(); }          \
                                                                                                \
 public:
