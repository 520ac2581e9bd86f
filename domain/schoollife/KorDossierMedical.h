#pragma once
// The students' medical records (class table ".DME", "DOSSIERMEDICAL", class TNetDossierMedical,
// from base files 10.0.0.0, self-numbering): the family doctor's name and telephone, whether
// hospitalisation is authorised, the nurse's and the parents' comments (long-text chains). A
// student points to at most one record (its `DossierMedical` field, set by the student order
// TOrdreModifierNumeroDossierMedicalEleve); the record holds no reference to its student. Its
// infos are the relations of KorRelationDossierInfoMedical.
//
// Invariants:
//   1. The doctor's name holds at most 50 characters, the telephone 20: longer texts are cut, on
//      creation and on change.
//   2. An empty comment deletes its chain and leaves the field 0.
//   3. Deleting a record first deletes its relations, then both comment chains; a record goes
//      with its student (the student's deletion runs that deletion).
//   4. No record is a default one: deletion never needs forcing.
// Changes go through the generated orders of domain/orders/OrdresKor_DossierMedical (coded
// results of module 163). Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleDossierMedical {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<50> NomMedecin;
  TTexteCourt<20> NoTelephoneMedecin;
  uint8_t HospitalisationAutorise;
  uint8_t Libre[3];
  uint32_t Commentaire;        // the nurse's comment, first piece of a long text (".TLG"), 0: none
  uint32_t CommentaireParent;  // the parents' comment, the same
};
#pragma pack(pop)
static_assert(sizeof(TArticleDossierMedical) == 92);
static_assert(offsetof(TArticleDossierMedical, Commentaire) == 84);

inline constexpr uint32_t MODULE_DOSSIER_MEDICAL = 163;

// Registers the table and its orders, and the deletion of a student's record with the student.
void InitialiserDossierMedical();
#define ALIAS_DOSSIER_MEDICAL(X, t)                                                           \
  X(t, Table, TableDossierMedical, InitialiserDossierMedical)                                 \
  X(t, Courant, DossierMedicalCourant, TArticleDossierMedical)                                \
  X(t, RechercherParIdent, RechercherDossierMedical)                                          \
  X(t, DonnerIdent, DonnerNumeroDossierMedical)                                               \
  X(t, DonnerReference, DonnerReferenceDossierMedical)                                        \
  X(t, Texte, DonnerNomMedecinDossierMedical, NomMedecin)                                     \
  X(t, Texte, DonnerNoTelephoneMedecinDossierMedical, NoTelephoneMedecin)                     \
  X(t, Valeur, DonnerHospitalisationAutoriseDossierMedical, HospitalisationAutorise, uint8_t) \
  X(t, Valeur, DonnerReferenceCommentaireParentDossierMedical, CommentaireParent, uint32_t)   \
  X(t, Existe, ExisteDossierMedical)                                                          \
  X(t, OrdreForce, SupprimerDossierMedical, TOrdreSupprimerDossierMedical)                     \
  X(t, OrdreTexte, ModifierCommentaireDossierMedical, TOrdreModifierCommentaireDossierMedical)             \
  X(t, OrdreTexte, ModifierCommentaireParentDossierMedical, TOrdreModifierCommentaireParentDossierMedical) \
  X(t, ChampDe, DonnerReferenceCommentaireParentDossierMedicalDe, CommentaireParent, uint32_t)  /* 0 when absent */
KORVALE_DECLARER_ALIAS(ALIAS_DOSSIER_MEDICAL)

// The record the current student points to becomes current; false when none.
bool LireDossierMedicalEleve();
std::string DonnerCommentaireDossierMedical();
// With `uneLigne`, every "\r\n" becomes " ".
std::string DonnerCommentaireParentDossierMedical(bool uneLigne);

// ---- Through the orders (genre 0 execute, 1 check only; true on success). The forms with a
// record number first read it (absent: code 3 with that number). ----
// The table then positioned on the new record.
bool CreerDossierMedical(std::string_view nomMedecin, uint8_t genre, IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierNomMedecinDossierMedical(std::string_view nom, uint8_t genre, IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierNomMedecinDossierMedicalDeReference(uint32_t dossier, std::string_view nom, uint8_t genre,
                                                 IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierNoTelephoneMedecinDossierMedical(std::string_view telephone, uint8_t genre,
                                              IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierNoTelephoneMedecinDossierMedicalDeReference(uint32_t dossier, std::string_view telephone, uint8_t genre,
                                                         IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierHospitalisationAutoriseDossierMedical(bool autorise, uint8_t genre,
                                                   IPtr<IResultatParCode>* resultat = nullptr);
// `reference`: the comment's current first piece (0: none).
bool ModifierCommentaireParentDossierMedicalDeReference(uint32_t dossier, uint32_t reference, const std::string& texte,
                                                        uint8_t genre, IPtr<IResultatParCode>* resultat = nullptr);
bool SupprimerDossierMedicalDeReference(uint32_t dossier, bool forcerSiParDefaut, uint8_t genre,
                                        IPtr<IResultatParCode>* resultat = nullptr);

}  // namespace korvale
