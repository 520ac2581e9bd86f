#include "domain/structure/KorCours.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "domain/orders/KorOrdresCours.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/objects/Flux.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/NetXiKor.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"
#include "users/DroitsSession.h"

namespace korvale {

#define CHAMPS_COURS(X)                                                                                      \
  X(Ident, champ::Valeur) X(NumeroExterne, champ::Valeur) X(Matiere, champ::Reference(".MAT"))               \
  X(Classe, champ::Reference(".CLA")) X(Groupe, champ::Reference(".GRO")) X(Place, champ::Valeur)            \
  X(Duree, champ::Valeur) X(Alternance, champ::Valeur) X(Domaine, champ::Valeur) X(Salle, champ::Texte)      \
  X(DomaineAppel, champ::Valeur) X(Genre, champ::Valeur) X(DomaineAppelProfesseur, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampCours, TArticleCours, CHAMPS_COURS)
#undef CHAMPS_COURS

namespace {
namespace ChpCours = ChampCours;

// Layouts. Before 9.0 the record carried its first two teachers (idents at 12 and 16), which a
// base file's read turns into course-teacher relations; before 8.0.1 its kind byte meant
// nothing and reads as a normal course.
#define PLACES_COURS_8(GENRE)                                                                            \
  {ChpCours::Ident}, {ChpCours::NumeroExterne}, {ChpCours::Matiere}, Bourrage(8), {ChpCours::Classe}, {ChpCours::Groupe}, {ChpCours::Place}, \
      {ChpCours::Duree}, {ChpCours::Alternance}, {ChpCours::Domaine}, {ChpCours::Salle}, {ChpCours::DomaineAppel}, GENRE, Bourrage(1)
inline constexpr TPlaceFichier PLACES_COURS_AVANT_801[] = {PLACES_COURS_8(Bourrage(1))};
inline constexpr TPlaceFichier PLACES_COURS_8X[] = {PLACES_COURS_8(TPlaceFichier{ChpCours::Genre})};
#undef PLACES_COURS_8
#define PLACES_COURS_9                                                                                    \
  {ChpCours::Ident}, {ChpCours::NumeroExterne}, {ChpCours::Matiere}, {ChpCours::Classe}, {ChpCours::Groupe}, {ChpCours::Place}, {ChpCours::Duree}, \
      {ChpCours::Alternance}, {ChpCours::Domaine}, {ChpCours::Salle}, {ChpCours::DomaineAppel}, {ChpCours::Genre}
inline constexpr TPlaceFichier PLACES_COURS_9X[] = {PLACES_COURS_9, Bourrage(1)};
inline constexpr TPlaceFichier PLACES_COURS[] = {PLACES_COURS_9, {ChpCours::DomaineAppelProfesseur}, Bourrage(2)};
#undef PLACES_COURS_9

void ConvertirProfesseursCoursAncienFormat(const uint8_t* fichier, const uint8_t* memoire);

inline constexpr TDispositionFichier DISPOSITIONS_COURS[] = {
    {.Avant = {8, 0, 1, 0}, .Taille = 84, .Places = PLACES_COURS_AVANT_801,
     .ApresLecture = ConvertirProfesseursCoursAncienFormat},
    {.Avant = {9, 0, 0, 0}, .Taille = 84, .Places = PLACES_COURS_8X, .ApresLecture = ConvertirProfesseursCoursAncienFormat},
    {.Avant = {10, 0, 0, 0}, .Taille = 76, .Places = PLACES_COURS_9X},
    {.Taille = 84, .Places = PLACES_COURS}};
// A mono-file's records are 84 bytes in every version; before 9.0 in the 8.x layout, whose
// teachers are dropped.
inline constexpr TDispositionFichier DISPOSITIONS_MONO_COURS[] = {
    {.Avant = {8, 0, 1, 0}, .Taille = 84, .Places = PLACES_COURS_AVANT_801},
    {.Avant = {9, 0, 0, 0}, .Taille = 84, .Places = PLACES_COURS_8X},
    {.Taille = 84, .Places = PLACES_COURS}};

using TAC = TArticleCours;
inline constexpr TCleTable CLES_COURS[] = {
    {true, {KORVALE_SEGMENT(TAC, Ident, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TAC, Classe, ComparerCardinaux), KORVALE_SEGMENT(TAC, Groupe, ComparerCardinaux),
             KORVALE_SEGMENT(TAC, Place, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TAC, Groupe, ComparerCardinaux), KORVALE_SEGMENT(TAC, Classe, ComparerCardinaux),
             KORVALE_SEGMENT(TAC, Place, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TAC, Matiere, ComparerCardinaux), KORVALE_SEGMENT(TAC, Classe, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TAC, Matiere, ComparerCardinaux), KORVALE_SEGMENT(TAC, Groupe, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TAC, Position, ComparerEntiers)}},
    {false, {KORVALE_SEGMENT(TAC, Place, ComparerCardinaux), KORVALE_SEGMENT(TAC, Matiere, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TAC, Classe, ComparerCardinaux), KORVALE_SEGMENT(TAC, Groupe, ComparerCardinaux),
             KORVALE_SEGMENT(TAC, Place, ComparerCardinaux), KORVALE_SEGMENT(TAC, Matiere, ComparerCardinaux),
             KORVALE_SEGMENT(TAC, Duree, ComparerCardinaux), KORVALE_SEGMENT(TAC, Genre, ComparerZonesMemoire)}},
    {false, {KORVALE_SEGMENT(TAC, Matiere, ComparerCardinaux), KORVALE_SEGMENT(TAC, Place, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TAC, NumeroExterne, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TAC, Matiere, ComparerCardinaux), KORVALE_SEGMENT(TAC, Place, ComparerCardinauxDecroissant)}},
    {false, {KORVALE_SEGMENT(TAC, Genre, ComparerZonesMemoire), KORVALE_SEGMENT(TAC, Place, ComparerCardinaux)}}};
constexpr int32_t CLE_CLASSE = 2, CLE_GROUPE = 3, CLE_MATIERE_CLASSE = 4, CLE_MATIERE_GROUPE = 5, CLE_GENRE = 12;

uint8_t TraiterCreationOuReecritureCours(uint32_t code, uint32_t parametre, uint32_t longueur, const uint8_t* donnees);
uint8_t RefuserSuppressionCours(uint32_t, uint32_t, uint32_t, const uint8_t*) { return 0; }
inline constexpr TOperationsTable OPERATIONS_COURS[] = {{0x0100, 0x0100, TraiterCreationOuReecritureCours},
                                                        {0x0200, 0x0200, TraiterCreationOuReecritureCours},
                                                        {0x0300, 0x03FF, RefuserSuppressionCours}};
void VerifierCoursApresChargement();
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_COURS = {.Extension = ".COU",
                                                        .Code = 68,
                                                        .Compteur = 69,
                                                        .Famille = 0x46,
                                                        .TailleMemoire = sizeof(TArticleCours),
                                                        .Champs = ChampCours::CHAMPS,
                                                        .Dispositions = DISPOSITIONS_COURS,
                                                        .Cles = CLES_COURS,
                                                        .ClePosition = 6,
                                                        .DispositionsMonoFichier = DISPOSITIONS_MONO_COURS,
                                                        .ApresChargement = VerifierCoursApresChargement,
                                                        .Operations = OPERATIONS_COURS};
static_assert(EstDescriptionValide(DESCRIPTION_COURS));

TCrochetsCours& CrochetsCours() {
  static TCrochetsCours crochets;
  return crochets;
}

namespace {

// Both teachers an older base file's record carried become relations of the course it made.
void ConvertirProfesseursCoursAncienFormat(const uint8_t* fichier, const uint8_t*) {
  TTableDomaine& t = TableCours();
  TTableDomaine::TPosition position(t);
  if (!t.RechercherParIdent(octets_le::LireU32(fichier))) return;
  std::vector<uint32_t> professeurs;
  for (uint16_t offset : {uint16_t(12), uint16_t(16)}) {
    int32_t ident = static_cast<int32_t>(octets_le::LireU32(fichier + offset));
    if (ident == 0 || (ExistentCorrespondances() && !TraduireIdentFichier(ident, 13)) || ident == 0) continue;
    if (const uint32_t p = DonnerReferenceProfesseur(static_cast<uint32_t>(ident))) professeurs.push_back(p);
  }
  std::sort(professeurs.begin(), professeurs.end());
  professeurs.erase(std::unique(professeurs.begin(), professeurs.end()), professeurs.end());
  if (!professeurs.empty()) AjouterProfesseursACours(professeurs);
}

// 0x0100: a course in the current file layout created; 0x0200: the course of the parameter's
// ident rewritten. A reference that names no record becomes none.
uint8_t TraiterCreationOuReecritureCours(uint32_t code, uint32_t parametre, uint32_t longueur, const uint8_t* donnees) {
  TTableDomaine& t = TableCours();
  if (donnees == nullptr || longueur < t.DispositionCourante().Taille) return 0;
  TArticleCours a{};
  t.FichierVersArticle(donnees, reinterpret_cast<uint8_t*>(&a));
  if ((code & 0xFFFF) == OP_CREER) return CreerCours(a) ? 1 : 0;
  return ModifierCoursDeNumero(parametre, a) ? 1 : 0;
}

void VerifierCoursApresChargement() {
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  if (base != nullptr && EstVersionAnterieureANumeros(base->DonnerVersionFichier(), 6, 0, 8, 0, 3))
    SupprimerDoublonsCours();
}

// A teachers' file brings no course: its records are read past.
void PasserCoursFichierProfesseur(TFlux& flux, int32_t nombre, const TypeVersion&) {
  PasserArticlesMonoFichier(flux, nombre, 84, true);
}

}  // namespace

void PasserArticlesMonoFichier(TFlux& flux, int32_t nombre, uint16_t taille, bool verifier) {
  std::vector<uint8_t> tampon(taille);
  for (int32_t i = 0; i < nombre; ++i) {
    if (flux.Lire(tampon.data(), taille) != int32_t(taille)) throw EReadError("Erreur de lecture du flux");
    if (verifier) VerifierLectureFichier();
  }
}

void InitialiserCours() {
  InitialiserProfesseur();
  EnregistrerTableDomaine(DESCRIPTION_COURS)
      .DetournerLectureMonoFichier([](const TypeVersion&) { return EstModeFichierProfesseur(); },
                                   PasserCoursFichierProfesseur);
  InitialiserOrdresCours();
  InitialiserRelationCoursProfesseur();
  // A deleted subject leaves its courses without subject; a deleted group takes its courses.
  CrochetsMatiere().RetirerDesCours.Enregistrer("KorCours", [](uint32_t matiere) {
    ParcourirCoursMatiere(matiere, [] { return ModifierMatiereCours(0), false; });
  });
  CrochetsCalendrier().DecalerCours.Enregistrer("KorCours", DecalerSemainesCours);
  CrochetsGroupe().SupprimerCours.Enregistrer("KorCours",
                                              [](uint32_t groupe) { ParcourirCoursGroupe(groupe, SupprimerCours); });
}

TTableDomaine& TableCours() { return TableDomaineEnregistree(DESCRIPTION_COURS, InitialiserCours); }
TArticleCours& CoursCourant() { return ArticleDe<TArticleCours>(TableCours()); }

// ---------------------------------------------------------------- searches

bool RechercherCours(uint32_t ident) { return TableCours().RechercherParIdent(ident); }
bool PositionnerCoursSurPositionFichier(int32_t position) { return TableCours().RechercherParPosition(position); }
uint32_t DonnerReferenceCours(uint32_t ident) {
  return ident != 0 && RechercherCours(ident) ? TableCours().NumeroCourant() : 0;
}
uint32_t DonnerNumeroCours(uint32_t cours) { return TableCours().DonnerIdent(cours); }
bool ExisteCours(uint32_t cours) { return cours != 0 && TableCours().Existe(cours); }
uint32_t DonnerNombreCours() { return TableCours().Nombre(); }

// ---------------------------------------------------------------- server changes

bool CreerCours(const TArticleCours& article) { return TableCours().Creer(OctetsArticle(article)); }

bool ModifierCours(const TArticleCours& article) {
  TTableDomaine& t = TableCours();
  if (t.Xi() == nullptr || t.NumeroCourant() == 0) return false;
  return t.ModifierArticle(OctetsArticle(article));
}

bool ModifierCoursDeNumero(uint32_t ident, const TArticleCours& article) {
  return TableCours().SurIdent(ident, [&] { return ModifierCours(article); });
}

// ---------------------------------------------------------------- order forms

namespace {
TArrayOfDomaine* DomainesOrdreCours(std::initializer_list<TypeDomaineHebdomadaire> domaines) {
  auto* tableau = Creer<TArrayOfDomaine>(0, 4);
  for (const TypeDomaineHebdomadaire& d : domaines) tableau->Ajouter(d);
  return tableau;
}
template <class TOrdre>
bool ExecuterOrdreDomainesCours(std::initializer_list<TypeDomaineHebdomadaire> domaines) {
  TArrayOfDomaine* tableau = DomainesOrdreCours(domaines);
  const bool ok = ExecuterOrdreKorVale<TOrdre>(TableCours().NumeroCourant(), tableau);
  tableau->Free();
  return ok;
}
}  // namespace

bool ModifierSemaineAppelCours(int32_t semaine) {
  return ExecuterOrdreKorVale<TOrdreModifierSemaineAppelDeCours>(TableCours().NumeroCourant(), semaine,
                                                                 EstModeProfesseur());
}
bool ModifierDomaineCours(const TypeDomaineHebdomadaire& domaine) {
  return ExecuterOrdreDomainesCours<TOrdreModifierDomaineCoursDeCours>({domaine});
}
bool ModifierDomaineAppelCours(const TypeDomaineHebdomadaire& domaine) {
  return ExecuterOrdreDomainesCours<TOrdreModifierDomaineAppelDeCours>({domaine});
}
bool ModifierDomaineCoursEtAppel(const TypeDomaineHebdomadaire& domaine, const TypeDomaineHebdomadaire& appel) {
  return ExecuterOrdreDomainesCours<TOrdreModifierDomaineCoursEtAppelDeCours>({domaine, appel});
}
bool ModifierPlaceDureeCours(uint32_t place, uint32_t duree) {
  return ExecuterOrdreKorVale<TOrdreModifierPlaceDureeDeCours>(TableCours().NumeroCourant(), place, duree);
}
bool ModifierMatiereCours(uint32_t matiere) {
  return ExecuterOrdreKorVale<TOrdreModifierMatiereDeCours>(TableCours().NumeroCourant(), matiere);
}
bool SupprimerCours() { return !ExecuterOrdreKorVale<TOrdreSupprimerCours>(TableCours().NumeroCourant()); }

void SupprimerCoursDeReference(uint32_t cours) {
  TTableDomaine& t = TableCours();
  if (!ExisteCours(cours)) return;
  TTableDomaine::TPosition position(t);
  if (LireArticleXi(t.Xi(), cours)) SupprimerCours();
}

bool EstCoursAvecContenu(uint32_t cours) {
  TypeDomaineHebdomadaire annee;
  for (int32_t s = 1; s <= 52; ++s) annee.Ajouter(s);
  const auto& contenu = CrochetsCours().AContenu;
  return contenu && cours != 0 && contenu(cours, annee);
}
bool EstListeCoursAvecContenu(const std::vector<uint32_t>& cours) {
  return std::any_of(cours.begin(), cours.end(), EstCoursAvecContenu);
}

void DonnerLibelleGenreCours(int32_t genre, std::string& texte) {
  static const char* const CLES[] = {"KorCoursNormal", "KorCoursAnnule", "KorCoursRemplacement", "KorCoursPermanence"};
  if (genre >= 0 && genre <= 3) texte = Traduire(CLES[genre]);
}

void SupprimerDoublonsCours() {
  TTableDomaine& t = TableCours();
  if (t.Xi() == nullptr) return;
  t.Parcourir([&t] {
    const TArticleCours c = CoursCourant();
    const uint32_t numero = t.NumeroCourant();
    TArticleCours modele{};
    modele.Classe = c.Classe;
    modele.Groupe = c.Groupe;
    modele.Place = c.Place;
    bool autre = false;
    {
      TTableDomaine::TPosition position(t);
      if (t.RechercherDepuis(CLE_CLASSE, OctetsArticle(modele)) &&
          (t.NumeroCourant() != numero || LireSuivantXi(t.Xi(), CLE_CLASSE))) {
        const TArticleCours& o = CoursCourant();
        autre = t.NumeroCourant() != numero && o.Classe == c.Classe && o.Groupe == c.Groupe && o.Place == c.Place &&
                o.Domaine == c.Domaine && o.Alternance == c.Alternance && o.Genre == c.Genre;
      }
    }
    if (autre) SupprimerCoursDeReference(numero);
    return false;
  });
}

// ---------------------------------------------------------------- weeks and states

namespace {
// The answer of `test` on course `cours` (its record current), the position kept; `defaut` when
// it is not a course.
template <class R, class F>
R SurCours(uint32_t cours, R defaut, F&& test) {
  TTableDomaine& t = TableCours();
  if (!ExisteCours(cours)) return defaut;
  TTableDomaine::TPosition position(t);
  if (!LireArticleXi(t.Xi(), cours)) return defaut;
  return test();
}
}  // namespace

bool EstSemaineAppelCours(int32_t semaine) { return EstSemaineDansDomaine(CoursCourant().DomaineAppel, semaine); }

bool EstCoursAnnuleOuRemplaceSemaine(int32_t semaine) {
  const TArticleCours& c = CoursCourant();
  if (c.Genre != GC_Normal) return false;
  const uint32_t cours = TableCours().NumeroCourant();
  const TCrochetsCours& k = CrochetsCours();
  return (k.EstAnnuleSemaine && k.EstAnnuleSemaine(cours, semaine, false)) ||
         (k.EstRemplaceSemaine && k.EstRemplaceSemaine(cours, semaine));
}
bool EstCoursAnnuleOuRemplaceSemaineDeReference(uint32_t cours, int32_t semaine) {
  return SurCours(cours, false, [&] { return EstCoursAnnuleOuRemplaceSemaine(semaine); });
}
uint8_t DonnerGenreCours(uint32_t cours) {
  return SurCours(cours, uint8_t(0), [] { return CoursCourant().Genre; });
}
TypeDomaineHebdomadaire DonnerDomaineCours(uint32_t cours) {
  return SurCours(cours, TypeDomaineHebdomadaire{}, [] { return CoursCourant().Domaine; });
}
TypeDomaineHebdomadaire DonnerDomaineAppelCours(uint32_t cours) {
  return SurCours(cours, TypeDomaineHebdomadaire{}, [] { return CoursCourant().DomaineAppel; });
}

uint32_t ExisteCoursDeGenreChevauchant(uint8_t genre, int32_t semaine, bool duProfesseur, bool deLEleve) {
  const TArticleCours r = CoursCourant();
  const int64_t a = r.Place, b = int64_t(r.Place) + r.Duree - 1;
  const uint32_t professeur = DonnerTableDomaine(".PRO") ? TableProfesseur().NumeroCourant() : 0;
  const TTableDomaine* eleves = DonnerTableDomaine(".ELE");
  const uint32_t eleve = eleves != nullptr ? eleves->NumeroCourant() : 0;
  const TParametresBase& p = ParametresBase();
  uint32_t trouve = 0;
  ParcourirCoursDeGenre(genre, [&] {
    const TArticleCours& c = CoursCourant();
    const int64_t d = c.Place, g = int64_t(c.Place) + c.Duree - 1;
    if (!EstSemaineDansDomaine(c.Domaine, semaine)) return false;
    if (!((d >= a && d <= b) || (g >= a && g <= b) || (a >= d && b <= g))) return false;
    if (duProfesseur) {
      if (!EstProfesseurDeCours(professeur)) return false;
    } else if (deLEleve) {
      const TServicesEleve& s = ServicesEleve();
      const auto contient = [](const std::vector<uint32_t>& v, uint32_t x) {
        return x != 0 && std::find(v.begin(), v.end(), x) != v.end();
      };
      const bool classe = s.ClassesDeEleve &&
                          contient(s.ClassesDeEleve(eleve, p.DebutAnneeScolaire, p.FinAnneeScolaire), c.Classe);
      const bool groupe = s.GroupesDeEleve &&
                          contient(s.GroupesDeEleve(eleve, p.DebutAnneeScolaire, p.FinAnneeScolaire), c.Groupe);
      if (!classe && !groupe) return false;
    }
    trouve = TableCours().NumeroCourant();
    return true;
  });
  return trouve;
}
bool EstCoursRemplaceParRemplacement(int32_t semaine, bool duProfesseur, bool deLEleve) {
  return ExisteCoursDeGenreChevauchant(GC_Remplacement, semaine, duProfesseur, deLEleve) != 0;
}
bool EstCoursRemplaceParPermanence(int32_t semaine, bool duProfesseur, bool deLEleve) {
  return ExisteCoursDeGenreChevauchant(GC_Permanence, semaine, duProfesseur, deLEleve) != 0;
}
bool EstCoursRemplace(int32_t semaine, bool duProfesseur, bool deLEleve) {
  return EstCoursRemplaceParRemplacement(semaine, duProfesseur, deLEleve) ||
         EstCoursRemplaceParPermanence(semaine, duProfesseur, deLEleve);
}

int32_t DonnerEtatRemplacementCours(uint32_t cours) {
  TTableDomaine& t = TableCours();
  const auto& remplace = CrochetsCours().CoursRemplace;
  const uint32_t normal = remplace && ExisteCours(cours) ? remplace(cours) : 0;
  if (normal == 0) return 6;
  TArticleCours s{}, n{};
  if (!CopierArticleXi(t.Xi(), cours, &s) || !CopierArticleXi(t.Xi(), normal, &n)) return 7;
  uint32_t drapeaux = 0;
  if (s.Duree == n.Duree) drapeaux |= 0x04;
  if (s.Place == n.Place && s.Duree == n.Duree)
    drapeaux |= 0x03;
  else if (s.Place >= n.Place && uint64_t(s.Place) + s.Duree <= uint64_t(n.Place) + n.Duree)
    drapeaux |= 0x02;
  if (s.Domaine == n.Domaine) drapeaux |= 0x100;
  if (s.Matiere == n.Matiere) drapeaux |= 0x80;
  if (s.Classe == n.Classe && s.Groupe == n.Groupe) {
    drapeaux |= 0x10;
    if (s.Salle.Lire() == n.Salle.Lire() && ProfesseursDeCoursIdentiques(cours, normal)) drapeaux |= 0x08;
  }
  const auto tous = [drapeaux](uint32_t masque) { return (drapeaux & masque) == masque; };
  if (tous(0x02 | 0x08 | 0x80 | 0x100)) return tous(0x01) ? 0 : 1;
  if (tous(0x08 | 0x80)) return tous(0x04) ? 2 : 3;
  if (tous(0x02)) return tous(0x01) ? 4 : 5;
  return 7;
}

void DonnerLibelleEtatCoursSemaine(uint32_t cours, int32_t semaine, bool avecProfesseur, std::string& texte) {
  const auto& libelle = CrochetsCours().LibelleSemaine;
  if (libelle && libelle(cours, semaine, texte)) return;
  texte.clear();
  const char* cle = nullptr;
  switch (DonnerGenreCours(cours)) {
    case GC_Annule: cle = "KorCoursAnnule"; break;
    case GC_Remplacement:
      switch (DonnerEtatRemplacementCours(cours)) {
        case 0: cle = "KorCoursATraiter"; break;
        case 1: cle = "KorCoursMaintenu"; break;
        case 2: cle = "KorCoursDeplace"; break;
        case 4:
        case 5: cle = "KorCoursRemplacement"; break;
        case 6: cle = "KorCoursExceptionnel"; break;
        default: cle = "KorCoursModifie"; break;
      }
      break;
    case GC_Permanence: cle = "KorCoursPermanence"; break;
    default:
      if (EstCoursAnnuleOuRemplaceSemaineDeReference(cours, semaine)) {
        const auto& annule = CrochetsCours().EstAnnuleSemaine;
        if (annule && annule(cours, semaine, true))
          cle = avecProfesseur ? "KorCoursAbsenceProfesseur" : "KorCoursAbsence";
        else
          cle = "KorCoursAnnule";
      }
  }
  if (cle != nullptr) texte = Traduire(cle);
}

uint32_t DonnerNombreCoursDeGenre(uint8_t genre) {
  uint32_t n = 0;
  ParcourirCoursDeGenre(genre, [&n] { return ++n, false; });
  return n;
}

TypeDomaineHebdomadaire IntersecterDomaines(const TypeDomaineHebdomadaire& a, const TypeDomaineHebdomadaire& b) {
  TypeDomaineHebdomadaire d;
  for (size_t i = 0; i < sizeof d.Octets; ++i) d.Octets[i] = a.Octets[i] & b.Octets[i];
  return d;
}

TypeDomaineHebdomadaire SoustraireDomaines(const TypeDomaineHebdomadaire& a, const TypeDomaineHebdomadaire& b) {
  TypeDomaineHebdomadaire d;
  for (size_t i = 0; i < sizeof d.Octets; ++i) d.Octets[i] = a.Octets[i] & uint8_t(~b.Octets[i]);
  return d;
}

bool DonnerSemainesCoursHorsLimite(uint32_t cours, int32_t limite, const TypeDomaineHebdomadaire& domaine,
                                   TypeDomaineHebdomadaire& semaines) {
  semaines = {};
  return SurCours(cours, false, [&] {
    const TArticleCours& c = CoursCourant();
    semaines = IntersecterDomaines(domaine, c.Domaine);
    if (semaines.EstVide()) return false;
    const int32_t premiere = TMethodesDomaine::DonnerPremiereSemaine(domaine);
    if (TMethodesDomaine::DonnerPremiereSemaine(semaines) == premiere &&
        int64_t(DonnerPlaceAnnuelle(int32_t(c.Place), premiere)) + c.Duree < limite)
      semaines.Retirer(premiere);
    return true;
  });
}

// ---------------------------------------------------------------- walks

namespace {
// The courses of key `cle` whose field `champ`, the key's first, holds `valeur`.
bool ParcourirCoursCle(int32_t cle, uint32_t TArticleCours::*champ, uint32_t valeur,
                       const TTraitementCours& traitement) {
  TTableDomaine& t = TableCours();
  return t.ParcourirNumeros(NumerosParChamp(t, cle, champ, valeur), traitement);
}
int32_t PlacesParJourCours() { return ParametresBase().GrilleHoraire.PlacesParJour; }
int32_t SemaineDeDateCours(TDateTime date) {
  return static_cast<int32_t>(std::trunc((std::floor(date) - std::floor(DebutPremiereSemaine())) / 7.0)) + 1;
}
// Whether the course counts in week `semaine`: in its domain, and shown or cancelled courses taken.
bool CoursCompteSemaine(int32_t semaine, bool avecAnnules) {
  return EstSemaineDansDomaine(CoursCourant().Domaine, semaine) &&
         (avecAnnules || !EstCoursAnnuleOuRemplaceSemaine(semaine));
}
}  // namespace

bool ParcourirCours(const TTraitementCours& traitement) { return TableCours().Parcourir(traitement, 0); }
bool ParcourirCoursMatiere(uint32_t matiere, const TTraitementCours& traitement) {
  return ParcourirCoursCle(CLE_MATIERE_CLASSE, &TArticleCours::Matiere, matiere, traitement);
}
bool ParcourirCoursClasse(uint32_t classe, const TTraitementCours& traitement) {
  return ParcourirCoursCle(CLE_CLASSE, &TArticleCours::Classe, classe, traitement);
}
bool ParcourirCoursGroupe(uint32_t groupe, const TTraitementCours& traitement) {
  return ParcourirCoursCle(CLE_GROUPE, &TArticleCours::Groupe, groupe, traitement);
}
bool ParcourirCoursDeGenre(uint8_t genre, const TTraitementCours& traitement) {
  TTableDomaine& t = TableCours();
  return t.ParcourirNumeros(NumerosParChamp(t, CLE_GENRE, &TArticleCours::Genre, genre), traitement);
}

namespace {
bool ParcourirCoursSemaine(bool classe, uint32_t numero, int32_t semaine, const TTraitementCours& traitement) {
  const TTraitementCours filtre = [&] {
    if (!EstSemaineDansDomaine(CoursCourant().Domaine, semaine)) return false;
    if (EstCoursAnnuleOuRemplaceSemaine(semaine) &&
        (EstCoursRemplaceParRemplacement(semaine, false, true) || EstCoursRemplaceParPermanence(semaine, false, true)))
      return false;
    return traitement();
  };
  return classe ? ParcourirCoursClasse(numero, filtre) : ParcourirCoursGroupe(numero, filtre);
}
bool ParcourirCoursEntreDates(bool classe, uint32_t numero, const TTraitementCours& traitement, bool avecAnnules,
                              TDateTime debut, TDateTime fin) {
  const int32_t w1 = SemaineDeDateCours(debut), w2 = SemaineDeDateCours(fin);
  const int64_t p1 = DonnerPlaceDeDateHeure(debut), p2 = int64_t(DonnerPlaceDeDateHeure(fin)) + PlacesParJourCours();
  const TTraitementCours filtre = [&] {
    const TArticleCours& c = CoursCourant();
    for (int32_t w = w1; w <= w2; ++w) {
      if (!CoursCompteSemaine(w, avecAnnules)) continue;
      const int64_t d = DonnerPlaceAnnuelle(int32_t(c.Place), w), f = DonnerPlaceAnnuelle(int32_t(c.Place + c.Duree), w);
      if (d >= p1 && f <= p2) return traitement();
    }
    return false;
  };
  return classe ? ParcourirCoursClasse(numero, filtre) : ParcourirCoursGroupe(numero, filtre);
}
bool ParcourirCoursEntrePlaces(bool classe, uint32_t numero, const TTraitementCours& traitement, bool avecAnnules,
                               TDateTime debut, TDateTime fin) {
  int32_t w1 = 0, w2 = 0;
  bool ouvre = false;
  const int64_t p1 = DecomposerPlaceAnnuelle(DonnerPlaceDeDateHeure(debut), w1, ouvre);
  const int64_t p2 = DecomposerPlaceAnnuelle(DonnerPlaceDeDateHeure(fin), w2, ouvre);
  const TTraitementCours filtre = [&] {
    const TArticleCours& c = CoursCourant();
    const int64_t s = c.Place, e = int64_t(c.Place) + c.Duree - 1;
    for (int32_t w = w1; w <= w2; ++w) {
      if (!CoursCompteSemaine(w, avecAnnules)) continue;
      bool passe = true;
      if (w1 == w2)
        passe = (classe ? e >= p1 : e > p1) && s < p2;
      else if (w == w1)
        passe = s >= p1;
      else if (w == w2)
        passe = s <= p2;
      if (passe) return traitement();
    }
    return false;
  };
  return classe ? ParcourirCoursClasse(numero, filtre) : ParcourirCoursGroupe(numero, filtre);
}
bool ParcourirCoursService(int32_t cle, uint32_t matiere, uint32_t TArticleCours::*champ, uint32_t valeur,
                           uint32_t professeur, const TTraitementCours& traitement) {
  if (valeur == 0) return false;
  TTableDomaine& t = TableCours();
  TArticleCours m{};
  m.Matiere = matiere;
  return t.ParcourirNumeros(NumerosParChamp(t, cle, champ, valeur, m, &TArticleCours::Matiere),
                            [&] { return EstProfesseurDeCours(professeur) && traitement(); });
}
}  // namespace

bool ParcourirCoursClasseSemaine(uint32_t classe, int32_t semaine, const TTraitementCours& traitement) {
  return ParcourirCoursSemaine(true, classe, semaine, traitement);
}
bool ParcourirCoursGroupeSemaine(uint32_t groupe, int32_t semaine, const TTraitementCours& traitement) {
  return ParcourirCoursSemaine(false, groupe, semaine, traitement);
}
bool ParcourirCoursClasseEntreDates(uint32_t classe, const TTraitementCours& traitement, bool avecAnnules,
                                    TDateTime debut, TDateTime fin) {
  return ParcourirCoursEntreDates(true, classe, traitement, avecAnnules, debut, fin);
}
bool ParcourirCoursGroupeEntreDates(uint32_t groupe, const TTraitementCours& traitement, bool avecAnnules,
                                    TDateTime debut, TDateTime fin) {
  return ParcourirCoursEntreDates(false, groupe, traitement, avecAnnules, debut, fin);
}
bool ParcourirCoursClasseEntrePlaces(uint32_t classe, const TTraitementCours& traitement, bool avecAnnules,
                                     TDateTime debut, TDateTime fin) {
  return ParcourirCoursEntrePlaces(true, classe, traitement, avecAnnules, debut, fin);
}
bool ParcourirCoursGroupeEntrePlaces(uint32_t groupe, const TTraitementCours& traitement, bool avecAnnules,
                                     TDateTime debut, TDateTime fin) {
  return ParcourirCoursEntrePlaces(false, groupe, traitement, avecAnnules, debut, fin);
}

bool ParcourirCoursEleve(uint32_t eleve, const TTraitementCours& traitement, bool avecAnnules, TDateTime debut,
                         TDateTime fin) {
  const TServicesEleve& s = ServicesEleve();
  bool resultat = false;
  if (s.ClassesDeEleve)
    for (uint32_t classe : s.ClassesDeEleve(eleve, debut, fin))
      resultat = ParcourirCoursClasseEntrePlaces(classe, traitement, avecAnnules, debut, fin) || resultat;
  if (s.GroupesDeEleve)
    for (uint32_t groupe : s.GroupesDeEleve(eleve, debut, fin))
      resultat = ParcourirCoursGroupeEntrePlaces(groupe, traitement, avecAnnules, debut, fin) || resultat;
  return resultat;
}

bool ParcourirCoursServiceClasse(uint32_t matiere, uint32_t classe, uint32_t professeur,
                                 const TTraitementCours& traitement) {
  return ParcourirCoursService(CLE_MATIERE_CLASSE, matiere, &TArticleCours::Classe, classe, professeur, traitement);
}
bool ParcourirCoursServiceGroupe(uint32_t matiere, uint32_t groupe, uint32_t professeur,
                                 const TTraitementCours& traitement) {
  return ParcourirCoursService(CLE_MATIERE_GROUPE, matiere, &TArticleCours::Groupe, groupe, professeur, traitement);
}

}  // namespace korvale

namespace korvale {

// ---------------------------------------------------------------- grid and calendar maintenance

namespace {
void RecalculerPlacesCoursAvec(const TGrilleHoraire& ancienne, bool supprimer) {
  const TGrilleHoraire& g = ParametresBase().GrilleHoraire;
  const int64_t a = ancienne.PlacesParJour, d = ancienne.PasHoraire, l = g.PasHoraire, n = g.PlacesParJour;
  if (a <= 0 || l <= 0 || n <= 0) return;
  TModificationBase modification;
  ParcourirCours([&] {
    const TArticleCours& c = CoursCourant();
    const int64_t place = ((c.Place % a) * d) / l + (c.Place / a) * n, duree = (int64_t(c.Duree) * d) / l;
    const bool tient = n >= duree + place % n;
    if (supprimer) {
      if (!tient) return SupprimerCours();
    } else if (!tient || duree == 0) {
      return false;
    }
    ModifierPlaceDureeCours(uint32_t(place), uint32_t(duree));
    return false;
  });
}
// The courses overlapping the half-day, each current in turn, until `traitement` answers true.
bool ParcourirCoursDemiJournee(int32_t jour, int32_t demiJournee, const TTraitementCours& traitement) {
  const TGrilleHoraire& g = ParametresBase().GrilleHoraire;
  const int64_t n = g.PlacesParJour, m = g.PremierePlaceApresMidi;
  int64_t debut = 0, fin = 0;
  if (demiJournee == 0) {
    debut = jour * n;
    fin = jour * n + m;
  } else if (demiJournee == 1) {
    debut = jour * n + m;
    fin = (jour + 1) * n;
  }
  if (debut >= fin) return false;
  return ParcourirCours([&] {
    const TArticleCours& c = CoursCourant();
    return int64_t(c.Place) < fin && debut < int64_t(c.Place) + c.Duree && traitement();
  });
}
}  // namespace

void RecalculerPlacesCours(const TGrilleHoraire& ancienne) { RecalculerPlacesCoursAvec(ancienne, true); }
void RecalculerPlacesCoursSansSuppression(const TGrilleHoraire& ancienne) { RecalculerPlacesCoursAvec(ancienne, false); }

bool ExisteCoursDemiJournee(int32_t jour, int32_t demiJournee) {
  return ParcourirCoursDemiJournee(jour, demiJournee, [] { return true; });
}
void SupprimerCoursDemiJournee(int32_t jour, int32_t demiJournee) {
  ParcourirCoursDemiJournee(jour, demiJournee, SupprimerCours);
}

void DecalerSemainesCours(TDateTime premiere, TDateTime autre) {
  const int32_t n = static_cast<int32_t>((std::floor(autre) - std::floor(premiere)) / 7.0);  // toward zero
  if (n == 0) return;
  ParcourirCours([n] {
    const TArticleCours& c = CoursCourant();
    TypeDomaineHebdomadaire domaine, appel;
    for (int32_t i = 1; i <= 52; ++i) {
      const int32_t t = i + n;
      if (t < 1 || t > 51) continue;
      if (c.Domaine.Contient(i)) domaine.Ajouter(t);
      if (c.DomaineAppel.Contient(i)) appel.Ajouter(t);
    }
    ModifierDomaineCoursEtAppel(domaine, appel);
    return false;
  });
}

}  // namespace korvale
