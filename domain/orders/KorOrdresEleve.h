#pragma once
// The hand-written student orders: one field of one student (parameter 2 `IdentEleve`) or of
// several (parameter 2 `TableauIdentEleves`), the value in parameters 3 and 4. Each order is
// one line of one description (`TOrdreEleve<D>`, D naming the class and its kind); one routine
// serves them all where the base is:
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

template <class D>
class TOrdreEleve : public TOrdreReseauKorVale {
  KORVALE_CLASSE_NOMMEE(TOrdreEleve, TOrdreReseauKorVale, D::NomClasse)
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  explicit TOrdreEleve(const TValeursOrdreEleve& valeurs) {
    ordres_eleve::EcrireValeurs(*this, D::Sorte, D::Tableau, valeurs);
  }
  static void ListerProprietes(TTableProprietes& table) {
    TOrdreReseauKorVale::ListerProprietes(table);
    ordres_eleve::ListerProprietes(table, D::Sorte, D::Tableau);
  }
  static void DeclarerInstanciateurs(TClasse classe, IMetaInfo* metaInfo) {
    TOrdreReseauKorVale::DeclarerInstanciateurs(classe, metaInfo);
    InscrireProprietes(classe, &TOrdreEleve::ListerProprietes);
  }
  TResultat* Traiter() override {
    return ordres_eleve::Traiter(*this, D::Sorte, D::Tableau, D::RacineErreurs ? D::RacineErreurs : D::NomClasse);
  }
};

#define KORVALE_ORDRE_ELEVE(Classe, Sorte_, Tableau_, Racine)                          \
  struct TDescription##Classe {                                                        \
    static constexpr const char* NomClasse = #Classe;                                  \
    static constexpr TSorteOrdreEleve Sorte = TSorteOrdreEleve::Sorte_;                 \
    static constexpr bool Tableau = Tableau_;                                          \
    static constexpr const char* RacineErreurs = Racine;                               \
  };                                                                                   \
  using Classe = TOrdreEleve<TDescription##Classe>;
KORVALE_ORDRE_ELEVE(TOrdreModifierNumeroDossierMedicalEleve, DossierMedical, false, nullptr)
KORVALE_ORDRE_ELEVE(TOrdreModifierNumeroProvenanceEleve, Provenance, false, nullptr)
KORVALE_ORDRE_ELEVE(TOrdreModifierNumeroStatutEleveEleve, Statut, false, nullptr)
KORVALE_ORDRE_ELEVE(TOrdreModifierLienParenteEleve, LienParente, false, nullptr)
KORVALE_ORDRE_ELEVE(TOrdreModifierNumeroMotifDeSortieEleve, MotifSortie, false, nullptr)
KORVALE_ORDRE_ELEVE(TOrdreModifierNumeroRNEEleve, RNE, false, nullptr)
KORVALE_ORDRE_ELEVE(TOrdreModifierDateDebutScolariteEleve, DebutScolarite, false, nullptr)
KORVALE_ORDRE_ELEVE(TOrdreModifierDateFinScolariteEleve, FinScolarite, false, nullptr)
KORVALE_ORDRE_ELEVE(TOrdreModifierIdentSconetTEleve, IdentSconetT, false, nullptr)
KORVALE_ORDRE_ELEVE(TOrdreModifierAdhesionTransportEleve, AdhesionTransport, false, nullptr)
KORVALE_ORDRE_ELEVE(TOrdreModifierTitulaireAFPSEleve, TitulaireAFPS, false, nullptr)
KORVALE_ORDRE_ELEVE(TOrdreModifierTitulaireAFPSTableauEleves, TitulaireAFPS, true, nullptr)
KORVALE_ORDRE_ELEVE(TOrdreModifierNumeroProvenanceTableauEleve, Provenance, true, nullptr)
KORVALE_ORDRE_ELEVE(TOrdreModifierStatutEleveTableauEleve, Statut, true, nullptr)
KORVALE_ORDRE_ELEVE(TOrdreModifierNumeroMotifDeSortieTableauEleve, MotifSortie, true, nullptr)
KORVALE_ORDRE_ELEVE(TOrdreModifierLienParenteTableauEleve, LienParente, true, nullptr)
KORVALE_ORDRE_ELEVE(TOrdreModifierSexeTableauEleves, Sexe, true, nullptr)
KORVALE_ORDRE_ELEVE(TOrdreModifierAdhesionTransportTableauEleves, AdhesionTransport, true, nullptr)
KORVALE_ORDRE_ELEVE(TOrdreModifierRepasMidiTableauEleves, RepasMidi, true, "TordreModifierRepasMidiTableauEleves")
KORVALE_ORDRE_ELEVE(TOrdreModifierRepasSoirTableauEleves, RepasSoir, true, nullptr)
#undef KORVALE_ORDRE_ELEVE

// Registers the twenty classes and installs them as the students' order service (start-up).
void InitialiserOrdresEleve();

}  // namespace korvale
