#pragma once
// The orders of the transcript templates (domain/grades/KorMaquetteReleve), the only way they
// change. Run on the server inside one modification bracket; records travel as idents; `Traiter`
// answers none on success or a TErreur with the text below.
//   TOrdreCreerMaquetteReleve            Libelle (2), IdentMaquetteReleve (3, answer only): the
//                                        label cut to 16; "Impossible de créer la MaquetteReleve"
//                                        (a label already used: the counter given back)
//   TOrdreModifierLibelleMaquetteReleve  IdentMaquetteReleve (2), Libelle (3): nothing for the
//                                        standard template; "Impossible de renommer la
//                                        MaquetteReleve", "Impossible de modifier un article
//                                        inexistant (TOrdreModifierNomMaquetteReleve)"
//   TOrdreModifier<Option>MaquetteReleve IdentMaquetteReleve (2), <Option> (3, Boolean), 23
//                                        classes (KORVALE_OPTIONS_MAQUETTE_RELEVE, their order):
//                                        the standard template's options change too; "Affectation
//                                        impossible" (two spaces), "Impossible de modifier un
//                                        article inexistant " (with its trailing space)
//   TOrdreSupprimerMaquetteReleve        IdentMaquetteReleve (2): nothing for the standard
//                                        template; "Impossible de supprimer un article inexistant
//                                        (TOrdreSupprimerMaquetteReleve)"
//   TOrdreSupprimerTableauMaquetteReleve TableauIdentMaquetteReleve (2): unknown idents and the
//                                        standard template passed over; one item "la
//                                        MaquetteReleve <record number> n'a pas été supprimé!"
//                                        per failure under "TOrdreSupprimerTableauMaquetteReleve"
// Main thread only.
#include <cstdint>
#include <string>

#include "database/xi/TableauIndices.h"
#include "domain/grades/KorMaquetteReleve.h"
#include "domain/orders/OrdreChampParIdent.h"

namespace korvale {

class TOrdreCreerMaquetteReleve : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreCreerMaquetteReleve, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreCreerMaquetteReleve, TOrdreReseauKorVale, {"Libelle", "String", tkLString, nullptr, 2, true},
                     {"IdentMaquetteReleve", "Cardinal", tkInteger, nullptr, 3, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  explicit TOrdreCreerMaquetteReleve(const std::string& libelle) {
    EcrireParametreString(2, libelle.substr(0, 16));
    EcrireParametreCardinal(3, 0);
  }
  uint32_t IdentMaquetteReleve() { return LireParametreCardinal(3); }
  bool EstProprieteDeRequete(int32_t index) override { return index != 3 && TOrdreReseauKorVale::EstProprieteDeRequete(index); }
  bool EstProprieteDeReponse(int32_t index) override { return index == 3 || TOrdreReseauKorVale::EstProprieteDeReponse(index); }
  TResultat* Traiter() override;
};

// What the template's one-field orders share: the template found by `IdentMaquetteReleve`.
struct TChampMaquetteReleve {
  static constexpr const char* ProprieteIdent = "IdentMaquetteReleve";
  static constexpr bool IdentEntier = false;
  static TTableDomaine& Table() { return TableMaquetteReleve(); }
};

struct TChampLibelleMaquetteReleve : TChampMaquetteReleve {
  static constexpr const char* Nom = "TOrdreModifierLibelleMaquetteReleve";
  static constexpr const char* NomInexistant = "TOrdreModifierNomMaquetteReleve";
  static constexpr const char* Propriete = "Libelle";
  static constexpr const char* Type = "String";
  static constexpr TTypeKind Genre = tkLString;
  static constexpr const char* Echec = "Impossible de renommer la MaquetteReleve";
  static void Parametrer(TSerializable& o, const std::string& libelle) { o.EcrireParametreString(3, libelle); }
  // The standard template keeps its label (and the order succeeds).
  static bool Ecrire(TSerializable& o) {
    return EstMaquetteReleveStandard() || EcrireLibelleMaquetteReleve(o.LireParametreString(3));
  }
};
using TOrdreModifierLibelleMaquetteReleve = TOrdreModifierChampParIdent<TChampLibelleMaquetteReleve>;

// The option at `Indice` of the record.
template <uint8_t Indice>
struct TChampOptionMaquetteReleve : TChampMaquetteReleve {
  static constexpr const char* Type = "Boolean";
  static constexpr TTypeKind Genre = tkEnumeration;
  static constexpr const char* Echec = "Affectation  impossible";
  static void Parametrer(TSerializable& o, bool valeur) { o.EcrireParametreBooleen(3, valeur); }
  static bool Ecrire(TSerializable& o) { return EcrireOptionMaquetteReleve(Indice, o.LireParametreBooleen(3)); }
};
#define KORVALE_ORDRE_OPTION_MAQUETTE(i, N)                                       \
  struct TChampOption##N##MaquetteReleve : TChampOptionMaquetteReleve<i> {        \
    static constexpr const char* Nom = "TOrdreModifier" #N "MaquetteReleve";      \
    static constexpr const char* Propriete = #N;                                  \
  };                                                                              \
  using TOrdreModifier##N##MaquetteReleve = TOrdreModifierChampParIdent<TChampOption##N##MaquetteReleve>;
KORVALE_OPTIONS_MAQUETTE_RELEVE(KORVALE_ORDRE_OPTION_MAQUETTE)
#undef KORVALE_ORDRE_OPTION_MAQUETTE

class TOrdreSupprimerMaquetteReleve : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreSupprimerMaquetteReleve, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreSupprimerMaquetteReleve, TOrdreReseauKorVale,
                     {"IdentMaquetteReleve", "Cardinal", tkInteger, nullptr, 2, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  // The template of record `numero`.
  explicit TOrdreSupprimerMaquetteReleve(uint32_t numero) { EcrireParametreCardinal(2, DonnerNumeroMaquetteReleve(numero)); }
  TResultat* Traiter() override;
};

class TOrdreSupprimerTableauMaquetteReleve : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreSupprimerTableauMaquetteReleve, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreSupprimerTableauMaquetteReleve, TOrdreReseauKorVale,
                     {"TableauIdentMaquetteReleve", "TTableauIndices", tkClass, TTableauIndices::ClasseStatique(), 2, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  explicit TOrdreSupprimerTableauMaquetteReleve(TTableauIndices* idents) { SetTableauIdent(2, idents); }  // kept
  TResultat* Traiter() override;
};

// Registers the 27 classes in their order (the table's start-up).
void InitialiserOrdresMaquetteReleve();

// The one-field orders are compiled once, in KorOrdresMaquetteReleve.cpp.
#define KORVALE_INSTANCE_OPTION_MAQUETTE(prefixe, N) prefixe class TOrdreModifierChampParIdent<TChampOption##N##MaquetteReleve>;
#define KORVALE_INSTANCE_OPTION_EXTERNE(i, N) KORVALE_INSTANCE_OPTION_MAQUETTE(extern template, N)
extern template class TOrdreModifierChampParIdent<TChampLibelleMaquetteReleve>;
KORVALE_OPTIONS_MAQUETTE_RELEVE(KORVALE_INSTANCE_OPTION_EXTERNE)
#undef KORVALE_INSTANCE_OPTION_EXTERNE

}  // namespace korvale
