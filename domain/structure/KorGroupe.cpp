/*
 * Describes the teaching group table to the domain table engine and builds on it the creation,
 * deletion, walks and derived values of a group. Changes act on the current record, so a caller
 * places the table first or uses a by-reference form. Notation and level come from one shared
 * walk: a hook gives the group's students, another the classes of each student, and a closure says
 * when to stop. A deletion runs its cascade through other tables before the record itself goes.
 * The mono-file reader and writer wrap the engine's own routines to adjust the two flags.
 */
#include "domain/structure/KorGroupe.h"
#include "domain/structure/ImportAutreBase.h"

#include <string>
#include <vector>

#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "foundation/text/TranslateurCle.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"
#include "users/DroitsSession.h"

namespace korvale {

#define CHAMPS_GROUPE(X)                                                                                  \
  X(Ident, champ::Valeur) X(Nom, champ::Texte) X(Active, champ::Valeur) X(Visible, champ::Valeur)        \
      X(Notation, champ::Plage(0, 4))
KORVALE_CHAMPS_TABLE(ChampGroupe, TArticleGroupe, CHAMPS_GROUPE)
#undef CHAMPS_GROUPE

namespace {
namespace CG = ChampGroupe;

// Table files keep neither flag; mono-files keep both.
inline constexpr TPlaceFichier PLACES_GROUPE[] = {{CG::Ident}, {CG::Nom}, {CG::Notation}, Bourrage(2)};
// Both forms take 24 bytes but are not interchangeable. Here Ident 4, Nom 17, Notation 1 and
// padding 2 put the notation at offset 21; the record without its 4-byte Position is also 24
// bytes, with the flags at 21 and 22 and the notation at 23.
inline constexpr TDispositionFichier DISPOSITIONS_GROUPE[] = {{.Taille = 24, .Places = PLACES_GROUPE}};
inline constexpr TDispositionFichier DISPOSITIONS_MONO_GROUPE[] = {{.Taille = 24}};
// Numbered from 2 in this order. Key 3 sorts visible groups first, then active ones, then by name,
// which lets the walks stop at the first group that fails their condition.
inline constexpr TCleTable CLES_GROUPE[] = {
    {true, {KORVALE_SEGMENT(TArticleGroupe, Nom, ComparerChainesSansCasse)}},
    {false,
     {KORVALE_SEGMENT(TArticleGroupe, Visible, ComparerOctetsDecroissant),
      KORVALE_SEGMENT(TArticleGroupe, Active, ComparerOctetsDecroissant),
      KORVALE_SEGMENT(TArticleGroupe, Nom, ComparerChainesSansCasse)}}};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_GROUPE[] = {{0x0201, CG::Nom}};

// The flags have no place in a table file, so their value after a load comes from here.
// CreerGroupe starts from the same record but then overwrites the default notation with 0.
void InitialiserOctetsGroupe(uint8_t* article) {
  auto& a = *reinterpret_cast<TArticleGroupe*>(article);
  a.Active = 1;
  a.Visible = 1;
  a.Notation = DonnerParametresPeriodesClasse().NotationParDefaut;
}

void CreerGroupesParDefautDansBrackets() { CreerGroupe(""); }

inline constexpr TRequeteTable REQUETES_GROUPE[] = {
    {0x0100, lu::UN_TEXTE_COMPTE, [](TContexteRequete& r) { return CreerGroupe(r.Texte(0)); }},
    {0x0202, lu::UN_OCTET, [](TContexteRequete& r) { return ModifierNotationGroupe(r.U8(0)); }, TFormeRequete::Parametre},
    {0x0300, {}, RoutineFaite<SupprimerGroupe>, TFormeRequete::Parametre},
    {0x0301, {}, SupprimerTousRequete<SupprimerGroupe>},
    {0x0302, {}, SupprimerListeRequete<SupprimerGroupe>, TFormeRequete::Liste},
};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_GROUPE = {.Extension = ".GRO",
                                                         .Code = 15,
                                                         .Compteur = 12,
                                                         .Famille = 0x14,
                                                         .RequetesChamps = CHAMPS_MODIFIES_GROUPE,
                                                         .TailleMemoire = sizeof(TArticleGroupe),
                                                         .Champs = CG::CHAMPS,
                                                         .Dispositions = DISPOSITIONS_GROUPE,
                                                         .Cles = CLES_GROUPE,
                                                         .Initialiser = InitialiserOctetsGroupe,
                                                         .CreerParDefaut = CreerGroupesParDefautDansBrackets,
                                                         .DispositionsMonoFichier = DISPOSITIONS_MONO_GROUPE,
                                                         .ModificationPermise = EstModificationPermiseProfesseur,
                                                         .Requetes = REQUETES_GROUPE};
static_assert(EstDescriptionValide(DESCRIPTION_GROUPE));

namespace {

// Key 3 past the blank group while `tantQue` holds.
bool ParcourirGroupesTantQue(const std::function<bool()>& tantQue, const std::function<bool()>& traitement) {
  // True from the walk's closure ends the walk, false goes on. This variable takes only what the
  // treatment answers, so stopping because the condition failed still returns false.
  bool resultat = false;
  TableGroupe().Parcourir(
      [&] {
        if (GroupeCourant().Nom.EstVide()) return false;
        if (!tantQue()) return true;
        return resultat = traitement();
      },
      3);
  return resultat;
}

// The classes of the group's students over [debut, fin], up to the second notation met.
template <class Classe>
void ParcourirClassesDesEleves(uint32_t groupe, double debut, double fin, Classe&& classe) {
  const auto& eleves = CrochetsGroupe().ElevesDeGroupe;
  const auto& classes = ServicesEleve().ClassesDeEleve;
  if (!eleves || !classes) return;
  // A class comes back once for each of its students in the group, so the callback must bear
  // repeats. Its first false leaves the whole function, not just the inner loop.
  for (uint32_t eleve : eleves(groupe, debut, fin))
    for (uint32_t c : classes(eleve, debut, fin))
      if (!classe(c)) return;
}

void InstallerMonoFichierGroupe(TTableDomaine& t) {
  TTableMonoFichier forme = t.FormeMonoFichier();
  auto lire = forme.Lire;
  forme.Lire = [lire](TFlux& flux, int32_t nombre, const TypeVersion& version) {
    // A teachers' file brings no group: each is matched with the base's (ident, else name).
    if (EstModeFichierProfesseur())
      return TableGroupe().LireCorrespondancesMonoFichier(flux, nombre, version, 2, nullptr);
    lire(flux, nombre, version);
    // After a full read the file's groups all start visible; Active keeps the value from the file
    // except in teacher mode, where it is forced to 1.
    scolarite::ParcourirGroupes([] {
      GroupeCourant().Visible = 1;
      if (EstModeProfesseur()) GroupeCourant().Active = 1;
      return TableGroupe().EcrireEnMemoire(), false;
    });
  };
  auto ecrire = forme.Ecrire;
  forme.Ecrire = [ecrire](TFlux& flux, const TListePerimetre* liste) {
    // For a teachers' file the listed groups are made active before the engine's writer runs, so
    // the file carries them active. The flag stays set in memory afterwards.
    if (liste != nullptr && EstModeFichierProfesseur())
      for (int32_t ident : *liste)
        TableGroupe().SurIdent(uint32_t(ident), [] { return GroupeCourant().Active = 1, TableGroupe().EcrireEnMemoire(); });
    return ecrire(flux, liste);
  };
  EnregistrerTableMonoFichier(".GRO", std::move(forme));
}
}  // namespace

void InitialiserGroupe() {
  InitialiserClasse();
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_GROUPE);
  InstallerMonoFichierGroupe(t);
  ImportsAutreBase().Installer(".GRO", "KorGroupe", [](const uint8_t* article, uint32_t numero, TImportateurAutreBase& i) {
    ApparierGroupeAutreBase(ArticleDeOctets<TArticleGroupe>(article), numero, i.Translateur);
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_GROUPE, TableGroupe, DESCRIPTION_GROUPE, CG)

// ---------------------------------------------------------------- changes

void scolarite::CreerGroupesParDefaut() { TableGroupe().CreerParDefaut(); }

bool CreerGroupe(std::string_view nom) {
  TTableDomaine& t = TableGroupe();
  if (t.Xi() == nullptr) return false;
  TArticleGroupe a{};
  t.InitialiserArticle(reinterpret_cast<uint8_t*>(&a));
  a.Nom.Ecrire(nom);
  a.Notation = 0;
  return t.Creer(OctetsArticle(a));
}

bool ModifierNotationGroupe(uint8_t notation) {
  // An equal value returns before any change is made, so the recalculations can run often without
  // rewriting the record.
  if (!GroupeCourantExiste() || GroupeCourant().Notation == notation) return false;
  return TableGroupe().ModifierChamp(CG::Notation, &notation, 0x0202);
}

// Returns false in every case, deleted or not: as a walk's treatment, false lets the walk go on to
// the next group. The result therefore says nothing about success.
bool SupprimerGroupe() {
  TTableDomaine& t = TableGroupe();
  if (!GroupeCourantExiste() || EstGroupeVierge()) return false;
  TTraitementEnCours traitement(t.CodeRequete(OP_SUPPRIMER));
  TModificationBase modification;
  const uint32_t groupe = t.NumeroCourant();
  const TCrochetsGroupe& c = CrochetsGroupe();
  // In this order: its web-information and agenda links, its services, its group-class relations
  // (those three tables' by their fields' rules), its courses, memberships and correspondences.
  for (const char* liens : {".IRG", ".IEG"}) LibererReferencesDans(".GRO", groupe, liens);
  c.SupprimerServices.Executer(groupe);
  LibererReferencesDans(".GRO", groupe, ".RGC");
  for (const auto* etape : {&c.SupprimerCours, &c.SupprimerRelationsEleves, &c.SupprimerCorrespondancesImport})
    etape->Executer(groupe);
  // The steps above may have moved the table's position, so the group is read again by the number
  // kept at the start; it is deleted only when that read finds it.
  if (LireArticleXi(t.Xi(), groupe)) t.Supprimer();
  return false;
}

void RecalculerNotationGroupe() {
  if (!GroupeCourantExiste()) return;
  const double debut = DonnerParametresPeriodesClasse().Debut;
  // The span holds 365 days, both ends counted: a year starting on 1 September 2022 runs to 31
  // August 2023.
  ModifierNotationGroupe(DonnerNotationCommuneGroupe(TableGroupe().NumeroCourant(), debut, debut + 364));
}
void RecalculerNotationGroupeDeReference(uint32_t groupe) {
  TableGroupe().SurReference(groupe, [] { return RecalculerNotationGroupe(), true; });
}

void RecalculerNotationsGroupes() {
  const auto& eleves = CrochetsGroupe().ElevesDeGroupe;
  if (!eleves) return;
  const double debut = DonnerParametresPeriodesClasse().Debut;
  scolarite::ParcourirGroupes([&] {
    const TArticleGroupe& g = GroupeCourant();
    if (!g.Nom.EstVide() && g.Notation == 0 && !eleves(TableGroupe().NumeroCourant(), debut, debut + 364).empty())
      RecalculerNotationGroupe();
    return false;
  });
}

// ---------------------------------------------------------------- accessors

uint32_t DonnerNumeroGroupeDeNom(std::string_view nom) {
  TTableDomaine& t = TableGroupe();
  if (t.Xi() == nullptr) return 0;
  // Restores the table's place when it goes out of scope, after the ident has been read, so the
  // caller's current group is kept.
  TTableDomaine::TPosition position(t);
  return PositionnerGroupeSurNom(nom) ? t.IdentCourant() : 0;
}

bool EstGroupeVierge() { return GroupeCourantExiste() && GroupeCourant().Nom.EstVide(); }

KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_GROUPE_COMPTES, TableGroupe)
uint32_t DonnerNombreGroupesVisibles() {
  uint32_t n = 0;
  ParcourirGroupesTantQue([] { return GroupeCourant().Visible != 0; }, [&n] { return ++n, false; });
  return n;
}

bool scolarite::ParcourirGroupes(const std::function<bool()>& traitement) { return TableGroupe().Parcourir(traitement); }
bool ParcourirGroupesActifsVisibles(const std::function<bool()>& traitement) {
  // The condition has to follow the leading fields of key 3. With another one, say on the
  // notation, the walk would stop at the first mismatch and miss later groups that satisfy it.
  return ParcourirGroupesTantQue([] { return GroupeCourant().Visible && GroupeCourant().Active; }, traitement);
}

uint32_t DonnerNotationsGroupe(uint32_t groupe, double debut, double fin) {
  uint32_t notations = 0;
  int32_t distinctes = 0;
  ParcourirClassesDesEleves(groupe, debut, fin, [&](uint32_t classe) {
    const uint8_t n = scolarite::TClasse::DonnerNotation(classe);
    // Classes of notations 1, 1 and 2 give bit 1, nothing new, then bit 2: the result is 6 and the
    // walk stops. At most two bits are set, enough to tell one notation from several but not a
    // full list.
    if ((notations & (1u << n)) == 0) {
      notations |= 1u << n;
      ++distinctes;
    }
    return distinctes < 2;
  });
  return notations;
}

uint8_t DonnerNotationCommuneGroupe(uint32_t groupe, double debut, double fin) {
  const uint32_t notations = DonnerNotationsGroupe(groupe, debut, fin);
  if (notations == 0) return 0;
  // A single set bit gives its number: 2 gives notation 1. With 6 no shift matches and the answer
  // is mixed. The set 1, for classes of notation 0, answers 0 like the empty set.
  for (uint8_t n = 0; n < 32; ++n)
    if (notations == (1u << n)) return n;
  return NOTATION_GROUPE_MIXTE;
}

uint32_t DonnerNiveauCommunGroupe(uint32_t groupe, double debut, double fin) {
  uint32_t niveau = 0;
  bool premier = true;
  ParcourirClassesDesEleves(groupe, debut, fin, [&](uint32_t classe) {
    TArticleClasse c{};
    // A class that cannot be read counts as level 0, which makes the whole answer 0. Levels 5, 5,
    // 6 keep 5 twice, then the difference resets it to 0 and ends the walk.
    const uint32_t n = scolarite::TClasse::CopierArticle(classe, c) ? c.Niveau : 0;
    if (premier) niveau = n;
    premier = false;
    if (n != niveau) niveau = 0;
    return niveau != 0;
  });
  return niveau;
}

void ApparierGroupeAutreBase(const TArticleGroupe& article, uint32_t numero, TTranslateurCle& translateur) {
  TTableDomaine& t = TableGroupe();
  if (t.Xi() == nullptr) return;
  TTableDomaine::TPosition position(t);
  // Record 7 of the other base with ident 12, found here as record 3, adds the translation of 7 to
  // 3. Nothing is created for an unknown ident.
  if (t.RechercherParIdent(article.Ident)) translateur.AjouterTraduction(".GRO", numero, t.NumeroCourant());
}

// ---------------------------------------------------------------- perimeter

void MasquerTousGroupes() {
  scolarite::ParcourirGroupes([] {
    // The blank group is passed over so that it stays visible and keeps its first place in key 3.
    if (!GroupeCourant().Nom.EstVide()) AffecterVisibiliteGroupe(0);
    return false;
  });
}
void AfficherGroupeCourant() {
  if (GroupeCourantExiste() && GroupeCourant().Visible == 0) AffecterVisibiliteGroupe(1);
}
bool AffecterVisibiliteGroupe(uint8_t valeur) {
  if (!GroupeCourantExiste()) return false;
  GroupeCourant().Visible = valeur;
  return TableGroupe().EcrireEnMemoire();
}

}  // namespace korvale
