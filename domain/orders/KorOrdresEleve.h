#pragma once
// The hand-written student orders: one field of one student (parameter 2 `IdentEleve`) or of
// several (parameter 2 `TableauIdentEleves`), the value in parameters 3 and 4. Each order is
// one row of the list ORDRES_ELEVE (`TOrdreEleve<Sorte, Tableau>`); one routine serves them all
// where the base is:
//   - the year block g = `GenreAnnee` AND 0x7F must be 0 (previous) or 1 (current), the
//     guardian person `NoResp` 1 or 2: anything else is refused with a `TErreur`, nothing written;
//   - a reference ident that is not 0 must name a record of its table (its message otherwise);
//     0 clears the field (with the table not registered, the write refuses any other);
//   - the student is found by its ident ("Impossible de modifier un article inexistant "
//     otherwise), then the field is written (its write-failure message otherwise).
// The array orders treat each listed student that still exists (a deleted one is skipped), one
// `TErreur` item "L'élève n n'a pas été modifié!" per failing student (per failing day for the
// meals) under a root named after the order. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/OrdresListe.h"
#include "foundation/system/DateHeure.h"
#include "foundation/values/ProprietesPubliees.h"

namespace korvale {

enum class TSorteOrdreEleve : uint8_t {
  DossierMedical, Provenance, Statut, LienParente, MotifSortie, RNE, DebutScolarite, FinScolarite,
  IdentSconetT, AdhesionTransport, TitulaireAFPS, Sexe, RepasMidi, RepasSoir
};

// The values an order is created with (the client side): the student (ident) or the students
// (idents, kept by the order, freed by the caller after it), the value (an ident, a number or a
// Boolean), the year kind or guardian person, a date, a text.
struct TValeursOrdreEleve {
  uint32_t Eleve = 0;
  class TTableauIndices* Eleves = nullptr;
  uint32_t Valeur = 0;
  uint32_t Genre = 0;
  TDateTime Date = 0;
  std::string Texte;
};

namespace ordres_eleve {
void ListerProprietes(TTableProprietes& table, TSorteOrdreEleve sorte, bool tableau);
void EcrireValeurs(TSerializable& ordre, TSorteOrdreEleve sorte, bool tableau, const TValeursOrdreEleve& valeurs);
TResultat* Traiter(TOrdreReseauKorVale& ordre, TSorteOrdreEleve sorte, bool tableau, const char* racine);
}  // namespace ordres_eleve

// The order of kind `Sorte` on one student, or on several (`Tableau`); its wire name is its row's
// in ORDRES_ELEVE.
template <TSorteOrdreEleve Sorte, bool Tableau>
class TOrdreEleve : public TOrdreReseauKorVale {
  KORVALE_CLASSE_NOMMEE(TOrdreEleve, TOrdreReseauKorVale, TNomOrdre<TOrdreEleve>::Nom)
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  explicit TOrdreEleve(const TValeursOrdreEleve& valeurs) { ordres_eleve::EcrireValeurs(*this, Sorte, Tableau, valeurs); }
  static void ListerProprietes(TTableProprietes& table) {
    TOrdreReseauKorVale::ListerProprietes(table);
    ordres_eleve::ListerProprietes(table, Sorte, Tableau);
  }
  static void DeclarerInstanciateurs(TClasse classe, IMetaInfo* metaInfo) {
    TOrdreReseauKorVale::DeclarerInstanciateurs(classe, metaInfo);
    InscrireProprietes(classe, &TOrdreEleve::ListerProprietes);
  }
  TResultat* Traiter() override {
    // The midday meals' failures have always been filed under this spelling of the order's name.
    const char* racine = Sorte == TSorteOrdreEleve::RepasMidi ? "TordreModifierRepasMidiTableauEleves" : ClassName();
    return ordres_eleve::Traiter(*this, Sorte, Tableau, racine);
  }
};

// The orders, under their wire names (compiled once in KorOrdresEleve.cpp, registered in this
// order).
#define ORDRES_ELEVE(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                                         \
  ORDRE(t, TOrdreModifierNumeroDossierMedicalEleve, TOrdreEleve<TSorteOrdreEleve::DossierMedical, false>)          \
  ORDRE(t, TOrdreModifierNumeroProvenanceEleve, TOrdreEleve<TSorteOrdreEleve::Provenance, false>)                  \
  ORDRE(t, TOrdreModifierNumeroStatutEleveEleve, TOrdreEleve<TSorteOrdreEleve::Statut, false>)                     \
  ORDRE(t, TOrdreModifierLienParenteEleve, TOrdreEleve<TSorteOrdreEleve::LienParente, false>)                      \
  ORDRE(t, TOrdreModifierNumeroMotifDeSortieEleve, TOrdreEleve<TSorteOrdreEleve::MotifSortie, false>)              \
  ORDRE(t, TOrdreModifierNumeroRNEEleve, TOrdreEleve<TSorteOrdreEleve::RNE, false>)                                \
  ORDRE(t, TOrdreModifierDateDebutScolariteEleve, TOrdreEleve<TSorteOrdreEleve::DebutScolarite, false>)            \
  ORDRE(t, TOrdreModifierDateFinScolariteEleve, TOrdreEleve<TSorteOrdreEleve::FinScolarite, false>)                \
  ORDRE(t, TOrdreModifierIdentSconetTEleve, TOrdreEleve<TSorteOrdreEleve::IdentSconetT, false>)                    \
  ORDRE(t, TOrdreModifierAdhesionTransportEleve, TOrdreEleve<TSorteOrdreEleve::AdhesionTransport, false>)          \
  ORDRE(t, TOrdreModifierTitulaireAFPSEleve, TOrdreEleve<TSorteOrdreEleve::TitulaireAFPS, false>)                  \
  ORDRE(t, TOrdreModifierTitulaireAFPSTableauEleves, TOrdreEleve<TSorteOrdreEleve::TitulaireAFPS, true>)           \
  ORDRE(t, TOrdreModifierNumeroProvenanceTableauEleve, TOrdreEleve<TSorteOrdreEleve::Provenance, true>)            \
  ORDRE(t, TOrdreModifierStatutEleveTableauEleve, TOrdreEleve<TSorteOrdreEleve::Statut, true>)                     \
  ORDRE(t, TOrdreModifierNumeroMotifDeSortieTableauEleve, TOrdreEleve<TSorteOrdreEleve::MotifSortie, true>)        \
  ORDRE(t, TOrdreModifierLienParenteTableauEleve, TOrdreEleve<TSorteOrdreEleve::LienParente, true>)                \
  ORDRE(t, TOrdreModifierSexeTableauEleves, TOrdreEleve<TSorteOrdreEleve::Sexe, true>)                             \
  ORDRE(t, TOrdreModifierAdhesionTransportTableauEleves, TOrdreEleve<TSorteOrdreEleve::AdhesionTransport, true>)   \
  ORDRE(t, TOrdreModifierRepasMidiTableauEleves, TOrdreEleve<TSorteOrdreEleve::RepasMidi, true>)                   \
  ORDRE(t, TOrdreModifierRepasSoirTableauEleves, TOrdreEleve<TSorteOrdreEleve::RepasSoir, true>)
KORVALE_DECLARER_ORDRES(ORDRES_ELEVE)

// Registers the twenty classes and installs them as the students' order service (start-up).
void InitialiserOrdresEleve();

}  // namespace korvale
