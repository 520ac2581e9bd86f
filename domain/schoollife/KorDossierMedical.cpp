/*
 * Describes the medical record table and its file layout, supplies the checks and clean-up its
 * orders run, and offers functions that read and change the records. Reads and plain changes act
 * on the table's current record, so a caller positions the table first; the `DeReference` forms
 * select the record by number and then call the plain form. Changes are built as an order object,
 * given their value as parameter 2 and executed with the caller's `genre`.
 * `InitialiserDossierMedical` also hooks student deletion, since a record does not know its
 * student.
 */
#include "domain/schoollife/KorDossierMedical.h"

#include "domain/orders/OrdresKor_DossierMedical.h"
#include "domain/orders/OrdresKor_RelationDossierInfoMedical.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/structure/KorEleve.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_DOSSIER_MEDICAL)

namespace {
namespace CDM = ChampDossierMedical;
}  // namespace

// The file image follows the memory article without `Position`, hence 92 - 4 = 88 bytes: 4 for
// `Ident`, 51 and 21 for the two short texts, 1 for the flag, 3 of padding for `Libre`, then 4 for
// each comment reference. Reordering a place or dropping the padding would shift the fields after
// it and misread existing files.
inline constexpr TPlaceFichier PLACES_DOSSIER_MEDICAL[] = {{CDM::Ident},        {CDM::NomMedecin},
                                                           {CDM::NoTelephoneMedecin}, {CDM::HospitalisationAutorise},
                                                           Bourrage(3),        {CDM::Commentaire},
                                                           {CDM::CommentaireParent}};
inline constexpr TDispositionFichier DISPOSITIONS_DOSSIER_MEDICAL[] = {{.Taille = 88, .Places = PLACES_DOSSIER_MEDICAL}};
inline constexpr TCleTable CLES_DOSSIER_MEDICAL[] = {
    {false, {KORVALE_SEGMENT(TArticleDossierMedical, Position, ComparerEntiers)}}};
inline constexpr TDescriptionTable DESCRIPTION_DOSSIER_MEDICAL = {.Extension = ".DME",
                                                                  .Nom = "DOSSIERMEDICAL",
                                                                  .TailleMemoire = sizeof(TArticleDossierMedical),
                                                                  .Champs = CDM::CHAMPS,
                                                                  .Dispositions = DISPOSITIONS_DOSSIER_MEDICAL,
                                                                  .Cles = CLES_DOSSIER_MEDICAL,
                                                                  .Depuis = {10, 0, 0, 0},
                                                                  .Forme = TFormeDeclaration::Classe,
                                                                  .Classe = "TNetDossierMedical",
                                                                  .NumerotationAutomatique = true};
// An inconsistent description stops the build here instead of surfacing when the table is
// registered.
static_assert(EstDescriptionValide(DESCRIPTION_DOSSIER_MEDICAL));

// ---------------------------------------------------------------- the orders' own steps

void TEntiteDossierMedical::VerifierReferences(const uint8_t* modele) {
  // Works on a typed copy of the raw bytes. A reference of 0 means no comment and passes; any
  // other must name an existing long text, otherwise code 126 is raised with that number. The
  // parents' comment is tested first, so its number is the one reported when both are missing.
  const TArticleDossierMedical d = ArticleDeOctets<TArticleDossierMedical>(modele);
  if (d.CommentaireParent != 0 && !ExisteTexteLong(d.CommentaireParent))
    LeverExceptionResultatParCode(126, d.CommentaireParent);
  if (d.Commentaire != 0 && !ExisteTexteLong(d.Commentaire)) LeverExceptionResultatParCode(126, d.Commentaire);
}

// `genre` is handed on, so the relations are handled in the same mode, execution or check only, as
// the order on the record itself.
void TEntiteDossierMedical::MettreAJourDependants(uint32_t dossier, uint8_t genre) {
  SupprimerRelationsAvant(DonnerRelationsDeDossierMedical(dossier), genre);
}

// Takes no `genre`: the chains are deleted outright, so this belongs to real execution and not to
// a check. Both numbers are taken from the copy before the first deletion, and 0 is skipped
// because there is no chain to delete.
void TEntiteDossierMedical::NettoyerAvantSuppression(const uint8_t* article) {
  const TArticleDossierMedical d = ArticleDeOctets<TArticleDossierMedical>(article);
  const uint32_t parent = d.CommentaireParent, infirmiere = d.Commentaire;
  if (parent != 0) SupprimerTexteLong(parent);
  if (infirmiere != 0) SupprimerTexteLong(infirmiere);
}

// ---------------------------------------------------------------- table

void InitialiserDossierMedical() {
  EnregistrerTableDomaine(DESCRIPTION_DOSSIER_MEDICAL);
  KORVALE_ENREGISTRER_ORDRES(ORDRES_DOSSIER_MEDICAL)
  // A student's record goes with the student (not when the student moves to the history).
  ServicesEleve().DonneesEleveSupprimees.Enregistrer("KorDossierMedical", [](uint32_t eleve, bool historique) {
    // A student moved to the history keeps the record, so nothing is deleted in that case.
    if (historique) return;
    // The link exists only on the student's side, so the student's article must still be readable
    // when this hook runs. The deletion is executed with genre 0.
    const uint32_t dossier = CopieArticle<TArticleEleve>(TableEleve(), eleve).DossierMedical;
    if (dossier != 0) SupprimerDossierMedicalDeReference(dossier, false, 0);
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_DOSSIER_MEDICAL, TableDossierMedical, DESCRIPTION_DOSSIER_MEDICAL, CDM)

bool LireDossierMedicalEleve() {
  // Needs a current student. The existence test comes first, so a student without a record, or
  // whose number no longer matches one, gives false without a read; `DossierMedicalCourant()` must
  // then not be taken for this student's record.
  const uint32_t dossier = EleveCourant().DossierMedical;
  return ExisteDossierMedical(dossier) && LireArticleXi(TableDossierMedical().Xi(), dossier);
}

std::string DonnerCommentaireDossierMedical() {
  std::string texte;
  LireTexteLong(DossierMedicalCourant().Commentaire, texte);
  return texte;
}

std::string DonnerCommentaireParentDossierMedical(bool uneLigne) {
  std::string texte;
  LireTexteLong(DossierMedicalCourant().CommentaireParent, texte);
  // Each pair shrinks to one character and the search resumes just after it: "a\r\n\r\nb" becomes
  // "a \r\nb", then "a  b" with two spaces. A lone "\r" or "\n" is left alone.
  if (uneLigne)
    for (size_t i = texte.find("\r\n"); i != std::string::npos; i = texte.find("\r\n", i + 1)) texte.replace(i, 2, " ");
  return texte;
}


// ---------------------------------------------------------------- through the orders

namespace {
// Shared by the short-text changes: `O` selects the order, and `capacite` must match the size of
// the field it writes (50 for the name, 20 for the telephone). Shorter texts pass unchanged, since
// `substr` stops at the end.
template <class O>
bool ModifierTexte(std::string_view texte, size_t capacite, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  auto* ordre = Creer<O>(genre);
  ordre->EcrireParametreString(2, std::string(texte.substr(0, capacite)));
  return ExecuterOrdreEntite(ordre, resultat);
}
}  // namespace

// Only the doctor's name is given here; the other fields have their own orders, and attaching the
// record to a student is a separate step.
bool CreerDossierMedical(std::string_view nomMedecin, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  auto* ordre = Creer<TOrdreCreerDossierMedical>(genre);
  ordre->EcrireParametreString(2, std::string(nomMedecin.substr(0, 50)));
  return ExecuterCreationEntite(ordre, resultat);
}

bool ModifierNomMedecinDossierMedical(std::string_view nom, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ModifierTexte<TOrdreModifierNomMedecinDossierMedical>(nom, 50, genre, resultat);
}
bool ModifierNomMedecinDossierMedicalDeReference(uint32_t dossier, std::string_view nom, uint8_t genre,
                                                 IPtr<IResultatParCode>* resultat) {
  // The record is made current before the lambda runs, because the inner function has no record
  // number of its own. `resultat` goes to both calls, so a missing record and a refused order are
  // reported through the same pointer.
  return SurArticleEntite<TEntiteDossierMedical>(dossier, resultat,
                                                 [&] { return ModifierNomMedecinDossierMedical(nom, genre, resultat); });
}

bool ModifierNoTelephoneMedecinDossierMedical(std::string_view telephone, uint8_t genre,
                                              IPtr<IResultatParCode>* resultat) {
  return ModifierTexte<TOrdreModifierNoTelephoneMedecinDossierMedical>(telephone, 20, genre, resultat);
}
bool ModifierNoTelephoneMedecinDossierMedicalDeReference(uint32_t dossier, std::string_view telephone, uint8_t genre,
                                                         IPtr<IResultatParCode>* resultat) {
  return SurArticleEntite<TEntiteDossierMedical>(
      dossier, resultat, [&] { return ModifierNoTelephoneMedecinDossierMedical(telephone, genre, resultat); });
}

bool ModifierHospitalisationAutoriseDossierMedical(bool autorise, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  auto* ordre = Creer<TOrdreModifierHospitalisationAutoriseDossierMedical>(genre);
  ordre->EcrireParametreBooleen(2, autorise);
  return ExecuterOrdreEntite(ordre, resultat);
}


bool ModifierCommentaireParentDossierMedicalDeReference(uint32_t dossier, uint32_t reference, const std::string& texte,
                                                        uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return SurArticleEntite<TEntiteDossierMedical>(
      dossier, resultat, [&] { return ModifierCommentaireParentDossierMedical(reference, texte, genre, resultat); });
}

bool SupprimerDossierMedicalDeReference(uint32_t dossier, bool forcerSiParDefaut, uint8_t genre,
                                        IPtr<IResultatParCode>* resultat) {
  return SurArticleEntite<TEntiteDossierMedical>(
      dossier, resultat, [&] { return SupprimerDossierMedical(forcerSiParDefaut, genre, resultat); });
}

}  // namespace korvale
