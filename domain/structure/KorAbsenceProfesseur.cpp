#include "domain/structure/KorAbsenceProfesseur.h"

#include <cstring>

#include "domain/reference/KorMotifAbsenceProfesseur.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorAnnulationCours.h"
#include "domain/structure/KorConversionAbsencesProfesseur.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXiKor.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/domain/NettoyageBase.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

#define CHAMPS_ABSENCE_PROFESSEUR(X)                                                              \
  X(Ident, champ::Valeur) X(Debut, champ::Valeur) X(Fin, champ::Valeur) X(Motif, champ::Reference(".MAP").Effacer()) \
  X(Professeur, champ::Reference(".PRO").Cascade())
KORVALE_CHAMPS_TABLE(ChampAbsenceProfesseur, TArticleAbsenceProfesseur, CHAMPS_ABSENCE_PROFESSEUR)
#undef CHAMPS_ABSENCE_PROFESSEUR

namespace {
namespace ChpABP = ChampAbsenceProfesseur;
using TArticleABP = TArticleAbsenceProfesseur;
constexpr int32_t CLE_PROFESSEUR_MOTIF_DEBUT = 3, CLE_PROFESSEUR_DEBUT = 4;

// Base files before 8.0.1: the record goes to the conversion of old absences. Writing one (a
// base still of that version) gives the fields of today and neither substitute nor subject.
bool LireAbsenceProfesseurAncienne(const uint8_t* fichier, uint8_t* memoire) {
  // Unchecked read: the memory record, whole.
  return ConvertirArticleFichierAncienEnAbsenceProfesseur(fichier, memoire, static_cast<int32_t>(octets_le::LireU32(memoire)), CM_Creation);
}
bool EcrireAbsenceProfesseurAncienne(const uint8_t* memoire, uint8_t* fichier) {
  TableAbsenceProfesseur().VersFichier(TableAbsenceProfesseur().DispositionCourante(), memoire, fichier, CM_Modification);
  octets_le::EcrireU32(fichier + 20, static_cast<uint32_t>(-2));
  return true;
}
inline constexpr TDispositionFichier DISPOSITIONS_ABSENCE_PROFESSEUR[] = {
    {.Avant = {8, 0, 1, 0}, .Taille = 28, .Lire = LireAbsenceProfesseurAncienne, .Ecrire = EcrireAbsenceProfesseurAncienne},
    {.Taille = 20}};
// A mono-file's old records are read without their replacement and subject.
inline constexpr TPlaceFichier PLACES_ABSENCE_PROFESSEUR_ANCIENNE[] = {
    {ChpABP::Ident}, {ChpABP::Debut}, {ChpABP::Fin}, {ChpABP::Motif}, {ChpABP::Professeur}, Bourrage(8)};
inline constexpr TDispositionFichier DISPOSITIONS_MONO_ABSENCE_PROFESSEUR[] = {
    {.Avant = {8, 0, 1, 0}, .Taille = 28, .Places = PLACES_ABSENCE_PROFESSEUR_ANCIENNE}, {.Taille = 20}};

inline constexpr TCleTable CLES_ABSENCE_PROFESSEUR[] = {
    {false, {KORVALE_SEGMENT(TArticleABP, Position, ComparerEntiers)}},
    {true,
     {KORVALE_SEGMENT(TArticleABP, Professeur, ComparerCardinaux), KORVALE_SEGMENT(TArticleABP, Motif, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleABP, Debut, ComparerEntiers)}},
    {false,
     {KORVALE_SEGMENT(TArticleABP, Professeur, ComparerCardinaux), KORVALE_SEGMENT(TArticleABP, Debut, ComparerEntiers)}}};

// The creation request carries 16 bytes whose layout no client defines yet: accepted, no effect.
// The list deletion is not offered.
inline constexpr TRequeteTable REQUETES_ABSENCE_PROFESSEUR[] = {
    {0x0100, {}, [](TContexteRequete&) { return true; }},
    {0x0301, {}, Refuser},
};
uint32_t CreerAbsenceProfesseurFichierProfesseur(const uint8_t* lu) {
  // An absence of a teacher the base does not hold stands for none.
  const TArticleABP a = ArticleDeOctets<TArticleABP>(lu);
  return a.Professeur != 0 && CreerAbsenceProfesseur(a) ? TableAbsenceProfesseur().IdentCourant() : 0;
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_ABSENCE_PROFESSEUR = {
    .Extension = ".ABP",
    .Code = 145,
    .Compteur = 140,
    .Famille = 0x97,
    .TailleMemoire = sizeof(TArticleABP),
    .Champs = ChpABP::CHAMPS,
    .Dispositions = DISPOSITIONS_ABSENCE_PROFESSEUR,
    .Cles = CLES_ABSENCE_PROFESSEUR,
    .ClePosition = 2,
    .CreerParDefaut = [] {},  // the request's brackets only
    .DispositionsMonoFichier = DISPOSITIONS_MONO_ABSENCE_PROFESSEUR,
    .Requetes = REQUETES_ABSENCE_PROFESSEUR,
    .FichierProfesseur = TFichierProfesseur::Correspondances, .CleFichierProfesseur = CLE_PROFESSEUR_MOTIF_DEBUT,
    .CreerAbsentFichierProfesseur = CreerAbsenceProfesseurFichierProfesseur};
static_assert(EstDescriptionValide(DESCRIPTION_ABSENCE_PROFESSEUR));

namespace {
// The cancellations that name absence `absence` (a record number) as their cause.
std::vector<uint32_t> AnnulationsDeAbsenceProfesseur(uint32_t absence) {
  std::vector<uint32_t> annulations;
  if (absence == 0 || TableAnnulationCours().Xi() == nullptr) return annulations;
  ParcourirAnnulationsCours([&] {
    if (AnnulationCoursCourante().Cause == int32_t(absence)) annulations.push_back(TableAnnulationCours().NumeroCourant());
    return false;
  });
  return annulations;
}

// The cancellations that name the current absence as their cause, through their orders.
void SupprimerAnnulationsDeAbsence() {
  const std::vector<uint32_t> annulations = AnnulationsDeAbsenceProfesseur(TableAbsenceProfesseur().NumeroCourant());
  if (!annulations.empty()) SupprimerAnnulationsCours(annulations);
}

// The current absence, about to go because a reason's deletion would make it equal absence
// `autre` (same teacher and start, key 3): `autre` takes the later end of the two, and the
// weeks it cancels of each course; the current absence's own cancellations then go with it.
void FusionnerAbsenceProfesseur(uint32_t autre) {
  TTableDomaine& t = TableAbsenceProfesseur();
  const TArticleABP absence = AbsenceProfesseurCourante();
  const uint32_t numero = t.NumeroCourant();
  TArticleABP cible = CopieArticle<TArticleABP>(t, autre);
  if (absence.Fin > cible.Fin) {
    cible.Fin = absence.Fin;
    t.SurReference(autre, [&cible] { return ModifierAbsenceProfesseur(cible); });
  }
  for (uint32_t annulation : AnnulationsDeAbsenceProfesseur(numero)) {
    const TArticleAnnulationCours a = CopieArticle<TArticleAnnulationCours>(TableAnnulationCours(), annulation);
    TTableDomaine::TPosition position(TableAnnulationCours());
    if (!RechercherAnnulationCoursDeCoursEtCause(a.Cours, int32_t(autre))) {
      CreerAnnulationCours(a.Cours, int32_t(autre), a.Domaine);
      continue;
    }
    TypeDomaineHebdomadaire domaine = AnnulationCoursCourante().Domaine;
    for (size_t i = 0; i < sizeof(domaine.Octets); ++i) domaine.Octets[i] |= a.Domaine.Octets[i];
    ModifierDomaineAnnulationCours(domaine);
  }
}

// The year's cleaning: every absence, then every reason.
void NettoyerAbsencesProfesseur() {
  SupprimerToutesAbsencesProfesseur();
  ParcourirMotifsAbsenceProfesseur(SupprimerMotifAbsenceProfesseurCourant);
}
}  // namespace

void InitialiserAbsenceProfesseur() {
  InitialiserProfesseur();
  InitialiserMotifAbsenceProfesseur();
  InitialiserAnnulationCours();
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_ABSENCE_PROFESSEUR);
  t.DefinirCascadeSuppression(SupprimerAnnulationsDeAbsence);
  t.DefinirFusionDoublon(FusionnerAbsenceProfesseur);
  // A timetable import that replaces the whole year's timetable empties the table.
  CrochetsCours().SupprimerToutesAbsencesProfesseur.Enregistrer("KorAbsenceProfesseur", SupprimerToutesAbsencesProfesseur);
  EnregistrerEtapeNettoyage("KorNettoyageAbsenceProfesseur", "KorAbsenceProfesseur", NettoyerAbsencesProfesseur);
  DonnerServicesDomaineBase().InitialiserDonnees.Enregistrer("KorAbsenceProfesseur",
                                                              [](int32_t) { LibererAbsencesProfesseurAnciennes(); });
  DonnerServicesDomaineBase().ApresConversion.Enregistrer("KorAbsenceProfesseur", [](int32_t indice) {
    TIndiceBaseTemporaire courante(indice);
    ConvertirAbsencesProfesseurApresChargement();
  });
}

const TDispositionFichier& DispositionAbsenceProfesseurAncienne() { return DISPOSITIONS_MONO_ABSENCE_PROFESSEUR[0]; }

KORVALE_DEFINIR_ALIAS(ALIAS_ABSENCE_PROFESSEUR, TableAbsenceProfesseur,
                      DESCRIPTION_ABSENCE_PROFESSEUR, ChpABP)

bool RechercherAbsenceProfesseurDeProfesseur(uint32_t professeur, uint32_t motif, int32_t debut) {
  TArticleABP m{};
  m.Professeur = professeur;
  m.Motif = motif;
  m.Debut = debut;
  return TableAbsenceProfesseur().Rechercher(CLE_PROFESSEUR_MOTIF_DEBUT, reinterpret_cast<const uint8_t*>(&m));
}

bool CreerAbsenceProfesseur(const TArticleAbsenceProfesseur& article) {
  return TableAbsenceProfesseur().Creer(reinterpret_cast<const uint8_t*>(&article));
}

bool ModifierAbsenceProfesseur(const TArticleAbsenceProfesseur& article) {
  return TableAbsenceProfesseur().ModifierArticle(reinterpret_cast<const uint8_t*>(&article), OP_MODIFIER_ARTICLE, false);
}

void SupprimerAbsencesProfesseur(const std::vector<uint32_t>& absences) {
  TTableDomaine& t = TableAbsenceProfesseur();
  if (t.Xi() == nullptr || absences.empty()) return;
  TModificationBase modification;
  for (uint32_t absence : absences) SupprimerAbsenceProfesseurDeReference(absence);
}

void SupprimerToutesAbsencesProfesseur() {
  std::vector<uint32_t> absences;
  ParcourirAbsencesProfesseur([&absences] {
    absences.push_back(TableAbsenceProfesseur().NumeroCourant());
    return false;
  });
  SupprimerAbsencesProfesseur(absences);
}

}  // namespace korvale
