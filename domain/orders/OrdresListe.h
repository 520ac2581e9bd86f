#pragma once
// An entity's orders as one list: each row names an order class once, under its wire name, and
// the engine makes from it the class (`using`), its one compilation (`extern template` in the
// header, `template` in the unit) and its registration. The list is an X-macro of five kinds of
// rows, each given the context `t` (the entity and its fields' namespace) first (rows continue with a backslash):
//
//   #define ORDRES_NIVEAU(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)
//     ORDRE(t, TOrdreCreerNiveauSurModele, TOrdreCreerSurModeleEntite<TEntiteNiveau>)
//     CHAMP(t, TModifierNomNiveau, TOrdreModifierNomNiveau, "Nom", Texte, Nom)
//     CHAMP(t, TModifierRangNiveau, TOrdreModifierRangNiveau, "Rang", Cardinal, Rang,
//           TOrdreModifierRangTableauNiveaux)
//     PROPRE(t, TModifierCycleNiveau, TOrdreModifierCycleNiveau)
//     TEXTE(t, TModifierCommentaireNiveau, TOrdreModifierCommentaireNiveau, "NumeroCommentaire",
//           "Commentaire", NumeroCommentaire)
//     LOCAL(t, TOrdreRecalculerNiveaux, TOrdreCreerParDefautEntite<TEntiteRecalculNiveau>)
//   KORVALE_DECLARER_ORDRES(ORDRES_NIVEAU, TEntiteNiveau, ChampNiveau)   // the header
//   KORVALE_INSTANCIER_ORDRES(ORDRES_NIVEAU)                             // the unit, once
//   KORVALE_ENREGISTRER_ORDRES(ORDRES_NIVEAU)                            // the unit's start-up
//
//   ORDRE   a class of the verb templates (OrdresEntite.h) or any order template instance: a
//           verb's class takes the row's class name as its wire name (TNomOrdre; the entity's
//           description names none);
//   CHAMP   the change of one field: the change struct (its name, used by callers), the order's
//           wire name, the published parameter's name and type (TTypeParametreEntite) and the
//           field; then, when it has one, the wire name of its array form. The struct is made
//           here; a reference parameter is on a reference field and a text on a text field, or
//           it does not compile (the referenced table and its deletion rule are the field's, in
//           the description);
//   PROPRE  a change whose struct is written by hand before the list (its parameters and its
//           hooks: ApresModification, AvantEcriture...), named here with its order (and array
//           order);
//   TEXTE   the change of a long-text field (OrdreTexteLongEntite.h): the change struct, the
//           order's wire name, the published names of the text's ident and of the new text, and
//           the field, which must be a reference to the long-text store or it does not compile;
//   LOCAL   as ORDRE, but never registered: an order that only runs inside the server.
// Registration follows the list's order. The list macro stays defined: the unit expands it again.
#include <string_view>

#include "domain/orders/OrdreTexteLongEntite.h"
#include "domain/orders/OrdresEntite.h"

namespace korvale {

// Whether parameter type `type` can set field `c`: a reference sets a reference field and only
// one, a text a text (or coded) field, any other type a value field.
constexpr bool EstParametreDuChamp(TTypeParametreEntite type, const TChampTable& c) {
  if (type == TTypeParametreEntite::Reference) return c.Nature.Genre == TGenreChamp::Reference;
  if (type == TTypeParametreEntite::Texte)
    return c.Nature.Genre == TGenreChamp::Texte || c.Nature.Genre == TGenreChamp::Code;
  return c.Nature.Genre == TGenreChamp::Valeur;
}

// Whether field `c` holds a long text: a reference to the long-text store.
constexpr bool EstChampTexteLong(const TChampTable& c) {
  if (c.Nature.Genre != TGenreChamp::Reference || c.Nature.TableReferencee == nullptr) return false;
  const std::string_view table = c.Nature.TableReferencee;
  return table == ".TLG";
}

}  // namespace korvale

#define KORVALE_ORDRES_DEPLIER(...) __VA_ARGS__
#define KORVALE_ORDRES_APPLIQUER(m, arguments) m arguments

// ---- the header: classes and their compilation declared ----
// `...`: the entity's description and its fields' namespace (D, Espace), which the field rows need;
// a list of ORDRE rows alone needs none.
#define KORVALE_DECLARER_ORDRES(LISTE, ...)                                                          \
  LISTE(KORVALE_ORDRE_DECLARE, KORVALE_CHAMP_DECLARE, KORVALE_PROPRE_DECLARE, KORVALE_ORDRE_DECLARE, \
        KORVALE_TEXTE_DECLARE, (__VA_ARGS__))
#define KORVALE_ORDRE_DECLARE(t, Classe, ...)                  \
  template <>                                                  \
  struct TNomOrdre<__VA_ARGS__> {                              \
    static constexpr const char* Nom = #Classe;                \
  };                                                           \
  using Classe = __VA_ARGS__;                                  \
  extern template class __VA_ARGS__;
#define KORVALE_CHANGEMENT_DECLARE(S, Ordre, ...)                                         \
  using Ordre = ::korvale::TOrdreModifierChampEntite<S>;                                 \
  extern template class ::korvale::TOrdreModifierChampEntite<S>;                         \
  __VA_OPT__(using __VA_ARGS__ = ::korvale::TOrdreModifierChampTableauEntite<S>;         \
             extern template class ::korvale::TOrdreModifierChampTableauEntite<S>;)
#define KORVALE_CHAMP_DECLARE(t, ...) \
  KORVALE_ORDRES_APPLIQUER(KORVALE_CHAMP_DECLARE_DANS, (KORVALE_ORDRES_DEPLIER t, __VA_ARGS__))
#define KORVALE_CHAMP_DECLARE_DANS(D, Espace, S, Ordre, NomParametre, Type, Champ, ...)                         \
  struct S {                                                                                                    \
    using Entite = D;                                                                                           \
    static constexpr const char* Nom = #Ordre;                                                                  \
    static constexpr const char* NomTableau = #__VA_ARGS__;                                                     \
    static constexpr ::korvale::TParametreEntite Parametre = {NomParametre, ::korvale::TTypeParametreEntite::Type, \
                                                              Espace::Champ};                                   \
    static_assert(::korvale::EstParametreDuChamp(::korvale::TTypeParametreEntite::Type,                         \
                                                 Espace::CHAMPS[size_t(Espace::Champ)]),                        \
                  "the parameter's type does not fit its field");                                               \
  };                                                                                                            \
  KORVALE_CHANGEMENT_DECLARE(S, Ordre, __VA_ARGS__)
#define KORVALE_PROPRE_DECLARE(t, ...) \
  KORVALE_ORDRES_APPLIQUER(KORVALE_PROPRE_DECLARE_DANS, (KORVALE_ORDRES_DEPLIER t, __VA_ARGS__))
#define KORVALE_PROPRE_DECLARE_DANS(D, Espace, S, Ordre, ...)      \
  template <>                                                      \
  struct TNomsChangement<S> : S {                                  \
    using Entite = D;                                              \
    static constexpr const char* Nom = #Ordre;                     \
    static constexpr const char* NomTableau = #__VA_ARGS__;        \
  };                                                               \
  KORVALE_CHANGEMENT_DECLARE(S, Ordre, __VA_ARGS__)

#define KORVALE_TEXTE_DECLARE(t, ...) \
  KORVALE_ORDRES_APPLIQUER(KORVALE_TEXTE_DECLARE_DANS, (KORVALE_ORDRES_DEPLIER t, __VA_ARGS__))
#define KORVALE_TEXTE_DECLARE_DANS(D, Espace, S, Ordre, NomNumero_, NomTexte_, Champ_)                  \
  struct S {                                                                                          \
    using Entite = D;                                                                                 \
    static constexpr const char* Nom = #Ordre;                                                        \
    static constexpr const char* NomNumero = NomNumero_;                                              \
    static constexpr const char* NomTexte = NomTexte_;                                                \
    static constexpr int16_t Champ = Espace::Champ_;                                                  \
    static_assert(::korvale::EstChampTexteLong(Espace::CHAMPS[size_t(Espace::Champ_)]),               \
                  "a long text is kept in a reference to the long-text store");                       \
  };                                                                                                  \
  using Ordre = ::korvale::TOrdreModifierTexteLongEntite<S>;                                          \
  extern template class ::korvale::TOrdreModifierTexteLongEntite<S>;

// ---- the unit: each class compiled once ----
#define KORVALE_INSTANCIER_ORDRES(LISTE) \
  LISTE(KORVALE_ORDRE_INSTANCIE, KORVALE_CHANGEMENT_INSTANCIE, KORVALE_PROPRE_INSTANCIE, KORVALE_ORDRE_INSTANCIE, \
        KORVALE_TEXTE_INSTANCIE, ())
#define KORVALE_ORDRE_INSTANCIE(t, Classe, ...) template class __VA_ARGS__;
#define KORVALE_TEXTE_INSTANCIE(t, S, Ordre, ...) template class ::korvale::TOrdreModifierTexteLongEntite<S>;
#define KORVALE_CHANGEMENT_INSTANCIE(t, S, Ordre, NomParametre, Type, Champ, ...) KORVALE_PROPRE_INSTANCIE(t, S, Ordre, __VA_ARGS__)
#define KORVALE_PROPRE_INSTANCIE(t, S, Ordre, ...)         \
  template class ::korvale::TOrdreModifierChampEntite<S>; \
  __VA_OPT__(template class ::korvale::TOrdreModifierChampTableauEntite<S>;)

// ---- the unit's start-up: each class registered but the local ones, in the list's order ----
#define KORVALE_ENREGISTRER_ORDRES(LISTE) \
  LISTE(KORVALE_ORDRE_ENREGISTRE, KORVALE_CHANGEMENT_ENREGISTRE, KORVALE_PROPRE_ENREGISTRE, KORVALE_LOCAL_IGNORE, \
        KORVALE_TEXTE_ENREGISTRE, ())
#define KORVALE_ORDRE_ENREGISTRE(t, Classe, ...) ::korvale::EnregistrerClasseOrdre(Classe::ClasseStatique());
#define KORVALE_TEXTE_ENREGISTRE(t, S, Ordre, ...) ::korvale::EnregistrerClasseOrdre(Ordre::ClasseStatique());
#define KORVALE_CHANGEMENT_ENREGISTRE(t, S, Ordre, NomParametre, Type, Champ, ...) \
  KORVALE_PROPRE_ENREGISTRE(t, S, Ordre, __VA_ARGS__)
#define KORVALE_PROPRE_ENREGISTRE(t, S, Ordre, ...)                \
  ::korvale::EnregistrerClasseOrdre(Ordre::ClasseStatique()); \
  __VA_OPT__(::korvale::EnregistrerClasseOrdre(__VA_ARGS__::ClasseStatique());)
#define KORVALE_LOCAL_IGNORE(t, ...)
