/*
 * Matches the teachers, classes, groups or subjects read from an outside source with those of the
 * open base. One table row per kind holds what differs (work table, names, search key, texts), so
 * the same code serves the four kinds. Filling goes from the kind's work table to a pending list
 * shared through global functions, one line per pair of names. The user's choices are then written
 * to both the pending line and the work record, and validation saves the correspondences and
 * creates what has no match. The pending list lives as long as the window object, and line actions
 * work on its current record, so a line must be selected first.
 */
#include "exchange/bases/FicheCorrespondanceLum.h"

#include <algorithm>
#include <cstddef>
#include <functional>

#include "database/xi/Xi.h"
#include "domain/reference/KorCorrespondance.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"

namespace korvale {

namespace {

// A short string of a record: its offset and capacity (0: none).
struct TNom {
  // With a capacity of 0, reading gives an empty text and writing does nothing. Classes and
  // groups, which have no second name, can therefore go through the same code as teachers and
  // subjects.
  uint16_t Offset = 0;
  uint8_t Capacite = 0;
  std::string Lire(const uint8_t* article) const { return Capacite ? LireTexteCourt(article + Offset, Capacite) : ""; }
  void Ecrire(uint8_t* article, std::string_view texte) const {
    if (Capacite) EcrireTexteCourt(article + Offset, Capacite, texte);
  }
};
// The capacity is the field's size less one byte: a field of 31 bytes holds 30 characters. Fields
// must stay at most 256 bytes, or the narrowing to 8 bits would lose the size.
#define KORVALE_NOM(Article, champ) \
  TNom { static_cast<uint16_t>(offsetof(Article, champ)), static_cast<uint8_t>(sizeof(Article::champ) - 1) }

enum class TContenu : uint8_t { Nom1, Nom2, Correspondant };
struct TColonneDecrite {
  const char* Nom;
  int32_t Largeur;
  const char* Entete;
  TContenu Contenu;
};

// What differs from one kind of the window to another.
struct TGenreDecrit {
  uint8_t Correspondance;  // GC_...
  uint8_t Selection;       // the selection list's kind
  int32_t Table;           // the work table
  // The link is the ident of the matching base entity; 0 means not linked yet.
  uint16_t Lien;           // the link's offset in the work record
  TNom Nom1, Nom2;         // the names in the work record
  TTableDomaine& (*TableBase)();
  TNom Base1, Base2;       // the names in the base record
  int32_t CleRecherche;    // the base key searched by name (code for the subjects)
  bool (*Visible)(const uint8_t* base);  // null: every entity is visible
  const char* Mot;         // of the text keys
  bool PremierLibelleSansNumero;
  const char* Legende;
  const char* Ajouter;     // the text of an entity to create
  std::vector<TColonneDecrite> Colonnes;
  bool CorrespondantNom2DAbord;  // the correspondent column: shown name 2, then shown name 1
};

// The rows are indexed directly by the kind, so they must stay in the order of the GFC_ values,
// with the subjects last. The table is static, so the references returned stay valid.
const TGenreDecrit& Decrit(uint8_t genre) {
  static const TGenreDecrit genres[] = {
      {GC_Professeur, 1, TABLE_INDIVIDUS_A_RAPPROCHER, offsetof(TIndividuARapprocher, Lien),
       KORVALE_NOM(TIndividuARapprocher, Nom), KORVALE_NOM(TIndividuARapprocher, Prenom), TableProfesseur,
       KORVALE_NOM(TArticleProfesseur, Nom), KORVALE_NOM(TArticleProfesseur, Prenom), 2,
       [](const uint8_t* a) { return reinterpret_cast<const TArticleProfesseur*>(a)->Historique == 0; }, "Prof", false,
       "EcnCorrespondanceLumMiseEnCorresProf", "EcnCorrespondanceLumAjouterProf",
       {{"1", 125, "EcnCorrespondanceLumNom", TContenu::Nom1},
        {"2", 80, "EcnCorrespondanceLumPrenom", TContenu::Nom2},
        {"3", 185, "EcnCorrespondanceLumCorrespondance", TContenu::Correspondant}},
       false},
      {GC_Classe, 2, TABLE_DIVISIONS_A_RAPPROCHER, offsetof(TDivisionARapprocher, Lien),
       KORVALE_NOM(TDivisionARapprocher, Nom), TNom{}, TableClasse, KORVALE_NOM(TArticleClasse, Nom), TNom{}, 2,
       [](const uint8_t* a) { return reinterpret_cast<const TArticleClasse*>(a)->Visible != 0; }, "Classe", false,
       "EcnCorrespondanceLumMiseEnCorresClasse", "EcnCorrespondanceLumAjouterClasse",
       {{"1", 195, "EcnCorrespondanceLumClasses", TContenu::Nom1},
        {"2", 195, "EcnCorrespondanceLumCorrespondance", TContenu::Correspondant}},
       false},
      {GC_Groupe, 3, TABLE_GROUPES_A_RAPPROCHER, offsetof(TGroupeARapprocher, Lien),
       KORVALE_NOM(TGroupeARapprocher, Nom), TNom{}, TableGroupe, KORVALE_NOM(TArticleGroupe, Nom), TNom{}, 2,
       [](const uint8_t* a) { return reinterpret_cast<const TArticleGroupe*>(a)->Visible != 0; }, "Groupe", false,
       "EcnCorrespondanceLumMiseEnCorresGroupe", "EcnCorrespondanceLumAjouterGroupe",
       {{"1", 195, "EcnCorrespondanceLumGroupes", TContenu::Nom1},
        {"2", 195, "EcnCorrespondanceLumCorrespondance", TContenu::Correspondant}},
       false},
      {GC_Matiere, 0, TABLE_MATIERES_A_RAPPROCHER, offsetof(TMatiereARapprocher, Lien),
       KORVALE_NOM(TMatiereARapprocher, Libelle), KORVALE_NOM(TMatiereARapprocher, Code), TableMatiere,
       KORVALE_NOM(TArticleMatiere, Libelle), KORVALE_NOM(TArticleMatiere, Code), 3, nullptr, "Matiere", true,
       "EcnCorrespondanceLumMiseEnCorrespondance", "EcnCorrespondanceLumAjouterMatiere",
       {{"1", 50, "EcnCorrespondanceLumCode", TContenu::Nom2},
        {"2", 150, "EcnCorrespondanceLumLibelle", TContenu::Nom1},
        {"3", 185, "EcnCorrespondanceLumCorrespondance", TContenu::Correspondant}},
       true},
  };
  // A value above the last kind gives the subjects' row instead of reading past the table.
  return genres[std::min<uint8_t>(genre, GFC_Matieres)];
}
#undef KORVALE_NOM

constexpr const char* TEXTE_IGNORER_PROFESSEUR = "EcnCorrespondanceLumIgnorerProf";
constexpr size_t LONGUEUR_CORRESPONDANT = 52;

// The text keys' source: the planning product's, STS-Web's, SCONET's (classes and groups
// only) or the timetable's.
const char* SourceDesTextes(uint8_t genre, uint8_t source) {
  if (EtatImportEntites().TypeImportBase == 6) return "LumQV";
  if (source == SC_StsWeb) return "StsWeb";
  if (source == SC_Sconet && (genre == GFC_Classes || genre == GFC_Groupes)) return "Sconet";
  return "Lum";
}

uint32_t Lien(const uint8_t* article, const TGenreDecrit& d) { return octets_le::LireU32(article + d.Lien); }

// The first `n` characters of both texts compare equal, without regard to case (n: at most 3,
// and no more than `cherche` holds).
bool MemeDebut(const std::string& trouve, const std::string& cherche) {
  // With "MATHS" sought, "matiere" matches on "mat"; with "5B" only two characters count. An empty
  // sought text gives n = 0 and matches everything.
  const size_t n = std::min<size_t>(3, cherche.size());
  return ComparerTextesSansCasse(std::string_view(trouve).substr(0, n), std::string_view(cherche).substr(0, n)) == 0;
}
}  // namespace

namespace {
// Each record of the kind's work table, current, until `traitement` answers true (a changed
// record written back when `ecrire` says so).
bool ParcourirTravail(const TGenreDecrit& d, const std::function<bool(uint8_t* article, bool& ecrire)>& traitement) {
  // Answers true only when the callback stopped the walk; a missing table counts as nothing found.
  // The walk follows the source key, not the link key, because callbacks may change the link,
  // which would move the record within the order being read. The guard puts the table's current
  // record back at the end.
  PXi table = TableImportation(d.Table);
  if (table == nullptr) return false;
  TGardePositionXi position(table);
  for (bool ok = LirePremierXi(table, CLE_SOURCE_A_RAPPROCHER); ok; ok = LireSuivantXi(table, CLE_SOURCE_A_RAPPROCHER)) {
    bool ecrire = false;
    const bool fin = traitement(table, ecrire);
    // Written before the stop is tested, so a record changed by the last call is saved too.
    if (ecrire) ModifierXi(table);
    if (fin) return true;
  }
  return false;
}
}  // namespace

// Fills only the links still at 0, from the correspondences remembered under the imported names; a
// link already set is kept. The callback always answers false so that the whole table is covered.
void LierParCorrespondances(uint8_t genre) {
  const TGenreDecrit& d = Decrit(genre);
  ParcourirTravail(d, [&](uint8_t* a, bool& ecrire) {
    if (Lien(a, d) != 0) return false;
    if (const uint32_t ident = DonnerIdentCorrespondant(d.Nom1.Lire(a), d.Nom2.Lire(a), d.Correspondance)) {
      octets_le::EcrireU32(a + d.Lien, ident);
      ecrire = true;
    }
    return false;
  });
}

// Stops at the first record that is both unlinked and concerned by the import. The source ident is
// read from the first four bytes of the work record.
bool ResteEntiteConcerneeSansLien(uint8_t genre) {
  const TGenreDecrit& d = Decrit(genre);
  return ParcourirTravail(d, [&](uint8_t* a, bool&) {
    return Lien(a, d) == 0 && EstEntiteConcernee(d.Correspondance, octets_le::LireU32(a));
  });
}

TClesTextesCorrespondance ClesTextesCorrespondance(uint8_t genre, uint8_t source) {
  genre = std::min<uint8_t>(genre, GFC_Matieres);
  const TGenreDecrit& d = Decrit(genre);
  // Classes from STS-Web give the root "EcnCorrespondanceStsWebClasse", hence the title key ending
  // in "SansCorres" and labels ending in 1, 2 and so on. For the subjects the first label is the
  // bare root and the second ends in 2.
  const std::string racine = std::string("EcnCorrespondance") + SourceDesTextes(genre, source) + d.Mot;
  TClesTextesCorrespondance cles{racine + "SansCorres", {}};
  for (size_t i = 0; i < cles.Libelles.size(); ++i)
    cles.Libelles[i] = i == 0 && d.PremierLibelleSansNumero ? racine : racine + std::to_string(i + 1);
  return cles;
}

TServicesFicheCorrespondance& ServicesFicheCorrespondance() {
  static TServicesFicheCorrespondance services;
  return services;
}

TFicheCorrespondanceLum::TFicheCorrespondanceLum(uint8_t genre, uint8_t source)
    : genre_(std::min<uint8_t>(genre, GFC_Matieres)), source_(source) {
  // The list must exist before Remplir, which adds its lines to it.
  CreerListeCorrespondancesEnAttente();
  const TGenreDecrit& d = Decrit(genre_);
  annulationVisible_ = (EtatImportEntites().OptionsImportLum & OIL_EmploisDuTemps) != 0 ||
                       (genre_ == GFC_Classes && source_ == SC_Sconet) ||
                       (genre_ == GFC_Matieres && source_ == SC_StsWeb);
  Remplir();
  const TClesTextesCorrespondance cles = ClesTextesCorrespondance(genre_, source_);
  legende_ = Traduire(d.Legende);
  titre_ = Traduire(cles.Titre);
  for (size_t i = 0; i < libelles_.size(); ++i) libelles_[i] = Traduire(cles.Libelles[i]);
  // Kept in the order of the kind's columns, since Cellule uses one index for both lists.
  for (const TColonneDecrite& c : d.Colonnes) colonnes_.push_back({c.Nom, c.Largeur, Traduire(c.Entete)});
}

// The pending lines go with the window, so Valider has to run while the object is alive.
TFicheCorrespondanceLum::~TFicheCorrespondanceLum() { LibererListeCorrespondancesEnAttente(); }

uint8_t TFicheCorrespondanceLum::GenreCorrespondance() const { return Decrit(genre_).Correspondance; }
uint8_t TFicheCorrespondanceLum::GenreSelection() const { return Decrit(genre_).Selection; }

// For a teacher the text depends on the current pending line's source ident: one the import does
// not concern will be ignored, not created. The other kinds do not read the line.
std::string TFicheCorrespondanceLum::TexteAction(bool tousLesProfesseurs) const {
  const TGenreDecrit& d = Decrit(genre_);
  if (genre_ != GFC_Professeurs) return Traduire(d.Ajouter);
  const uint32_t source = CorrespondanceEnAttenteCourante().IdentSource;
  return Traduire(EstEntiteConcernee(GC_Professeur, source, true, tousLesProfesseurs) ? d.Ajouter
                                                                                       : TEXTE_IGNORER_PROFESSEUR);
}

void TFicheCorrespondanceLum::Remplir() {
  const TGenreDecrit& d = Decrit(genre_);
  PXi table = TableImportation(d.Table);
  if (table == nullptr) return;
  std::vector<uint32_t> numeros;
  {
    // Record numbers are collected before anything is written: the loop below sets links, and
    // changing the key being walked would make the walk skip or repeat records.
    TGardePositionXi position(table);
    for (bool ok = LirePremierXi(table, CLE_LIEN_A_RAPPROCHER); ok; ok = LireSuivantXi(table, CLE_LIEN_A_RAPPROCHER))
      numeros.push_back(DonnerNumeroCourantXi(table));
  }
  TTableDomaine& base = d.TableBase();
  TTableDomaine::TPosition positionBase(base);
  for (uint32_t numero : numeros) {
    if (!LireArticleXi(table, numero) || Lien(table, d) != 0) continue;
    const uint32_t source = octets_le::LireU32(table);
    const bool concernee = EstEntiteConcernee(d.Correspondance, source);
    // An entity not concerned is still listed when it is a class or group from a source other than
    // the timetable; teachers and subjects not concerned are dropped whatever the source.
    if (!concernee && !(genre_ != GFC_Professeurs && genre_ != GFC_Matieres && source_ != SC_EmploiDuTemps)) continue;
    const std::string nom1 = d.Nom1.Lire(table), nom2 = d.Nom2.Lire(table);
    // A remembered correspondence links the entity, unless its base entity is gone.
    uint32_t lien = DonnerIdentCorrespondant(nom1, nom2, d.Correspondance);
    // This search also places the base table on the entity, whose names are read below for the
    // display. If it is gone, the line is treated as having no match.
    if (lien != 0 && !(base.Xi() != nullptr && base.RechercherParIdent(lien))) lien = 0;
    if (lien != 0) {
      // Done before the duplicate test, so that a second record with the same names is linked even
      // though it gets no line of its own.
      octets_le::EcrireU32(table + d.Lien, lien);
      ModifierXi(table);
    }
    TCorrespondanceEnAttente ligne{};
    ligne.Nom1.Ecrire(nom1);
    ligne.Nom2.Ecrire(nom2);
    ligne.IdentSource = source;
    if (lien != 0) {
      ligne.IdentChoisi = lien;
      ligne.NomAffiche1.Ecrire(d.Base1.Lire(base.Article()));
      ligne.NomAffiche2.Ecrire(d.Base2.Lire(base.Article()));
    }
    // Two entities of the same names are one line: the first one's.
    if (!AjouterCorrespondanceEnAttente(ligne) || lien != 0) continue;
    // Set after the line is added because TexteAction reads the current pending line. Without a
    // match, the first shown name carries the action's text.
    CorrespondanceEnAttenteCourante().NomAffiche1.Ecrire(
        TexteAction(genre_ == GFC_Professeurs && source_ == SC_StsWeb));
    ModifierCorrespondanceEnAttenteCourante();
  }
}

// The heading row is counted, so an empty or absent list gives 1.
int32_t TFicheCorrespondanceLum::NombreLignes() const {
  PXi liste = ListeCorrespondancesEnAttente();
  return 1 + static_cast<int32_t>(liste ? DonnerNombreArticlesXi(liste) : 0);
}

// Row 0 holds the headings, and rows from 1 are positions in the list's order of names. Anything
// out of range gives an empty text.
std::string TFicheCorrespondanceLum::Cellule(int32_t colonne, int32_t ligne) const {
  const TGenreDecrit& d = Decrit(genre_);
  if (colonne < 0 || static_cast<size_t>(colonne) >= colonnes_.size()) return {};
  if (ligne == 0) return colonnes_[size_t(colonne)].Entete;
  TCorrespondanceEnAttente l{};
  PXi liste = ListeCorrespondancesEnAttente();
  if (liste == nullptr || ligne < 0 || CopierArticleALaPositionXi(liste, CLE_ATTENTE_NOMS, uint32_t(ligne), &l) == 0)
    return {};
  switch (d.Colonnes[size_t(colonne)].Contenu) {
    case TContenu::Nom1:
      return l.Nom1.Lire();
    case TContenu::Nom2:
      return l.Nom2.Lire();
    case TContenu::Correspondant:
      if (!d.Base2.Capacite) return l.NomAffiche1.Lire();
      // Subjects show code, two blanks, then label. An unmatched one has an empty second name, so
      // its action text starts after the two blanks.
      if (d.CorrespondantNom2DAbord) return l.NomAffiche2.Lire() + "  " + l.NomAffiche1.Lire();
      // Names of 30 and 25 characters make 57 with the blanks and are cut to 52.
      return (l.NomAffiche1.Lire() + "  " + l.NomAffiche2.Lire()).substr(0, LONGUEUR_CORRESPONDANT);
  }
  return {};
}

// Makes the line current for ChoisirCorrespondant, SansCorrespondant and the nearby search. The
// heading row is refused.
bool TFicheCorrespondanceLum::SelectionnerLigne(int32_t ligne) {
  PXi liste = ListeCorrespondancesEnAttente();
  return liste != nullptr && ligne >= 1 && PositionnerXi(liste, CLE_ATTENTE_NOMS, uint32_t(ligne));
}

// Acts on the current pending line; an ident unknown to the base changes nothing. The work record
// takes the base entity's names, while the line's Nom1 and Nom2 keep the imported ones, which
// SansCorrespondant needs to undo the choice.
void TFicheCorrespondanceLum::ChoisirCorrespondant(uint32_t identBase) {
  const TGenreDecrit& d = Decrit(genre_);
  TTableDomaine& base = d.TableBase();
  PXi table = TableImportation(d.Table);
  if (ListeCorrespondancesEnAttente() == nullptr || base.Xi() == nullptr) return;
  TTableDomaine::TPosition position(base);
  if (!base.RechercherParIdent(identBase)) return;
  const std::string nom1 = d.Base1.Lire(base.Article()), nom2 = d.Base2.Lire(base.Article());
  TCorrespondanceEnAttente& l = CorrespondanceEnAttenteCourante();
  l.IdentChoisi = identBase;
  l.NomAffiche1.Ecrire(nom1);
  l.NomAffiche2.Ecrire(nom2);
  ModifierCorrespondanceEnAttenteCourante();
  if (RechercherImporte(table, l.IdentSource)) {
    octets_le::EcrireU32(table + d.Lien, identBase);
    d.Nom1.Ecrire(table, nom1);
    d.Nom2.Ecrire(table, nom2);
    ModifierXi(table);
  }
}

// Undoes a choice on the current line: the link returns to 0, the action text replaces the shown
// names, and the work record gets its imported names back from the pending line.
void TFicheCorrespondanceLum::SansCorrespondant() {
  const TGenreDecrit& d = Decrit(genre_);
  PXi table = TableImportation(d.Table);
  if (ListeCorrespondancesEnAttente() == nullptr) return;
  TCorrespondanceEnAttente& l = CorrespondanceEnAttenteCourante();
  l.IdentChoisi = 0;
  l.NomAffiche2.Ecrire("");
  l.NomAffiche1.Ecrire(TexteAction(false));
  ModifierCorrespondanceEnAttenteCourante();
  const TCorrespondanceEnAttente ligne = CorrespondanceEnAttenteCourante();
  if (RechercherImporte(table, ligne.IdentSource)) {
    octets_le::EcrireU32(table + d.Lien, 0);
    d.Nom1.Ecrire(table, ligne.Nom1.Lire());
    d.Nom2.Ecrire(table, ligne.Nom2.Lire());
    ModifierXi(table);
  }
}

// Answers the record number of the closest base entity, or 0 for none. The number is what the
// caller must use, since the guard restores the base table's position on return.
uint32_t TFicheCorrespondanceLum::PositionnerSurEntiteProche(bool visiblesSeulement) {
  const TGenreDecrit& d = Decrit(genre_);
  TTableDomaine& base = d.TableBase();
  PXi xi = base.Xi();
  if (xi == nullptr || ListeCorrespondancesEnAttente() == nullptr) return 0;
  const TCorrespondanceEnAttente l = CorrespondanceEnAttenteCourante();
  TTableDomaine::TPosition position(base);
  // The search takes its key from a record image, here all zeros except the sought name.
  std::vector<uint8_t> modele(base.Description().TailleMemoire, 0);
  // The subjects are searched by code (name 2), the others by name 1; a teacher by the first
  // three characters of the surname only.
  const std::string cherche = genre_ == GFC_Matieres ? l.Nom2.Lire() : l.Nom1.Lire();
  const TNom& champ = genre_ == GFC_Matieres ? d.Base2 : d.Base1;
  champ.Ecrire(modele.data(), genre_ == GFC_Professeurs ? cherche.substr(0, 3) : cherche);
  const int32_t cle = d.CleRecherche;
  const bool trouve = base.RechercherDepuis(cle, modele.data());
  const auto visible = [&] { return d.Visible == nullptr || d.Visible(xi); };
  if (genre_ == GFC_Professeurs) {
    if (!trouve) return 0;
    // Visible entities only: the nearest visible one after it.
    while (visiblesSeulement && !visible())
      if (!LireSuivantXi(xi, cle)) return 0;
    return base.NumeroCourant();
  }
  if (trouve && (!visiblesSeulement || visible())) {
    // Subject "HIS" sought among "FRA" and "MAT" lands on "MAT"; the beginnings differ, so the one
    // before, "FRA", is answered.
    if (MemeDebut(champ.Lire(xi), cherche)) return base.NumeroCourant();
    // The entity before it: in code order for the subjects, in the order of key 3 for the
    // classes and groups (visible and active first).
    if (genre_ != GFC_Matieres) {
      // The record was found through another key, so it is located again in key 3 before stepping
      // back in that order. A record that is first there gives 0.
      if (RechercherXi(xi, 3) == 0) return 0;
      return LirePrecedentXi(xi, 3) ? base.NumeroCourant() : 0;
    }
    return LirePrecedentXi(xi, cle) ? base.NumeroCourant() : 0;
  }
  // Nothing sorts at or after the sought name, so the last record is taken as the nearest.
  if (!trouve) return LireDernierXi(xi, genre_ == GFC_Matieres ? cle : 3) ? base.NumeroCourant() : 0;
  // Visible entities only and the one found is not: the nearest visible one before it.
  while (LirePrecedentXi(xi, cle))
    if (visible()) return base.NumeroCourant();
  return 0;
}

int32_t TFicheCorrespondanceLum::Valider() {
  EnregistrerCorrespondances(GenreCorrespondance());
  // Creates one entity for each pending line left without a choice. Only the first name is passed,
  // which is enough for classes and groups; answering false keeps the walk going to the end.
  const auto creerEnAttente = [](bool (*creer)(std::string_view)) {
    ParcourirCorrespondancesEnAttente([creer] {
      if (CorrespondanceEnAttenteCourante().IdentChoisi == 0) creer(CorrespondanceEnAttenteCourante().Nom1.Lire());
      return false;
    });
  };
  // The kind was clamped by the constructor, so the default branch can only be the subjects.
  switch (genre_) {
    case GFC_Professeurs:
      CreerProfesseursImportes(source_ == SC_StsWeb);
      break;
    case GFC_Classes:
      if (source_ == SC_EmploiDuTemps)
        CreerClassesImportees();
      else
        creerEnAttente(CreerClasse);
      break;
    case GFC_Groupes:
      if (source_ == SC_EmploiDuTemps)
        CreerGroupesImportes();
      else
        creerEnAttente(CreerGroupe);
      break;
    default:
      CreerMatieresImportees();
      break;
  }
  return RESULTAT_VALIDE;
}

// Without a screen to run the window, or with any result other than valid, the answer is
// cancelled. Valider is not called here: it is left to whatever runs the window.
int32_t AfficherCorrespondances(uint8_t genre, uint8_t source) {
  TFicheCorrespondanceLum fiche(genre, source);
  const auto& executer = ServicesFicheCorrespondance().Executer;
  const int32_t resultat = executer ? executer(fiche) : RESULTAT_ANNULE;
  return resultat == RESULTAT_VALIDE ? RESULTAT_VALIDE : RESULTAT_ANNULE;
}

KORVALE_ATTEINDRE_CROCHETS(FicheCorrespondanceLum_ServicesFicheCorrespondance, ServicesFicheCorrespondance())

}  // namespace korvale
