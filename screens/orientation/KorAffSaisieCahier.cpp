/*
 * Turns homework, attachment and course records into sorted row vectors, caption strings, yes/no
 * answers and pixel sizes. The table builders walk the base with callbacks that read the current
 * record, gather what they need into a local row and hand it to an insertion helper that keeps the
 * vector in order, so no sort follows the walk. The course texts instead copy a record by number,
 * after checking that the course exists. A date of 0 serves as "no date" between the function that
 * computes a course's date and the hint that displays it. Nothing is kept between calls.
 */
#include "screens/orientation/KorAffSaisieCahier.h"

#include <algorithm>
#include <cmath>

#include "domain/orientation/homework/KorContenuDeCours.h"
#include "domain/orientation/homework/KorDocumentJoint.h"
#include "domain/orientation/homework/KorLienDocumentJoint.h"
#include "domain/orientation/homework/KorTravailAFaire.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "foundation/text/Traduction.h"

namespace korvale {

namespace {

// Needs a list already in ascending order, which holds as long as it is filled only through here.
// A value already present is dropped: adding 5 to {3, 7} gives {3, 5, 7}, adding 7 changes
// nothing.
void AjouterTrie(std::vector<uint32_t>& liste, uint32_t valeur) {
  auto it = std::lower_bound(liste.begin(), liste.end(), valeur);
  if (it == liste.end() || *it != valeur) liste.insert(it, valeur);
}

bool CleTAFAvant(const TLigneTAF& a, const TLigneTAF& b) {
  if (a.Genre != b.Genre) return a.Genre < b.Genre;
  // The comparison is reversed on purpose: a title row holds 1 and homework 0, so the greater
  // value must come first within a kind.
  if (a.Titre != b.Titre) return a.Titre > b.Titre;
  return a.Date < b.Date;
}

}  // namespace

// ---------------------------------------------------------------- documents of a content
void AjouterRelationDocumentContenu(TTableDocumentsContenu& table, uint32_t document, uint32_t rang, uint32_t relation) {
  // A plain scan, because the table is sorted by rank and not by document number. When the
  // document is found its stored rank stays and the one passed is ignored.
  for (TDocumentContenu& d : table)
    if (d.Document == document) {
      AjouterTrie(d.Relations, relation);
      return;
    }
  // The upper bound puts a new row after those of the same rank, so documents sharing a rank keep
  // their order of arrival.
  auto it = std::upper_bound(table.begin(), table.end(), rang,
                             [](uint32_t r, const TDocumentContenu& d) { return r < d.Rang; });
  table.insert(it, TDocumentContenu{document, rang, {relation}});
}

TTableDocumentsContenu RemplirTableDocumentsContenu(uint32_t contenu) {
  TTableDocumentsContenu table;
  if (contenu == 0) return table;
  std::vector<uint32_t> ordre;   // the documents' display order, read once when needed
  ParcourirDocumentsJointsDuContenuDeCoursSansTravail(contenu, [&] {
    if (ordre.empty()) ordre = TableDocumentJoint().Numeros(1);
    const uint32_t document = LienDocumentJointCourant().Document;
    const auto it = std::find(ordre.begin(), ordre.end(), document);
    // Ranks start at 1. With an order of {12, 5, 9}, document 5 gets rank 2, while a document
    // absent from the order gets 4, one past the end, and so lands after every listed one.
    const uint32_t rang = uint32_t(it - ordre.begin()) + 1;
    AjouterRelationDocumentContenu(table, document, rang, TableLienDocumentJoint().NumeroCourant());
    return false;
  });
  return table;
}

std::string DonnerTexteDocumentsContenu(const TTableDocumentsContenu& table, uint8_t nature) {
  std::string texte;
  for (const TDocumentContenu& d : table) {
    // Tested before the copy and before the separator, so a document no longer in its table leaves
    // no stray " , " in the text.
    if (!TableDocumentJoint().Existe(d.Document)) continue;
    const TArticleDocumentJoint a = CopieArticle<TArticleDocumentJoint>(TableDocumentJoint(), d.Document);
    // Both sides are reduced to "is a file or not": asking for web sites returns every document
    // whose nature is not a file.
    if ((a.Nature == NDJ_Fichier) != (nature == NDJ_Fichier)) continue;
    if (!texte.empty()) texte += " , ";
    texte += a.LibellePublie.Lire();
  }
  return texte;
}

// ---------------------------------------------------------------- rows of the homework list
void InsererLigneTAF(TTableLignesTAF& table, TLigneTAF ligne) {
  // Uses the same comparison that ordered the table; inserting by any other order would make this
  // binary search unreliable.
  auto it = std::upper_bound(table.begin(), table.end(), ligne, CleTAFAvant);
  table.insert(it, std::move(ligne));
}

int32_t NombreLignesTAF(int32_t lignesDescription, size_t fichiers, size_t sites) {
  return std::max({lignesDescription, int32_t(fichiers), int32_t(sites), 1});
}

// Truncation drops the time of day, and rounding then only converts a whole number: 46000.75 gives
// 46000. Zero and negative dates give 0, the value title rows carry.
uint32_t JourEcheanceTAF(TDateTime date) { return date > 0 ? uint32_t(std::lround(std::trunc(date))) : 0; }

TTableLignesTAF RemplirTableLignesTAF(uint32_t contenu, const std::function<int32_t(const std::string&)>& compterLignes) {
  TTableLignesTAF table;
  // Inserted before the test on the content, so both headings appear even when there is no content
  // to list.
  for (uint8_t genre : {uint8_t(1), uint8_t(2)}) InsererLigneTAF(table, TLigneTAF{1, genre, 0, 1, 0, {}, {}});
  if (contenu == 0) return table;
  ParcourirTravauxAFaireDuContenuDeCours(contenu, [&] {
    const TArticleTravailAFaire& t = TravailAFaireCourant();
    TLigneTAF l;
    l.TravailAFaire = TableTravailAFaire().NumeroCourant();
    l.Genre = t.Genre;
    l.Date = JourEcheanceTAF(t.Date);
    const int32_t lignes = compterLignes ? compterLignes(t.Texte.Lire()) : 1;
    ParcourirDocumentsJointsDuTravailAFaire(l.TravailAFaire, [&l] {
      // A document linked twice to the same homework enters its list once, and therefore counts
      // once in the row's height.
      AjouterTrie(DocumentJointCourant().Nature == NDJ_Fichier ? l.Fichiers : l.Sites, LienDocumentJointCourant().Document);
      return false;
    });
    // Must follow the walk over the attachments, since the height depends on how many were
    // collected: 2 description lines, 3 files and 1 site give 3.
    l.NombreLignes = NombreLignesTAF(lignes, l.Fichiers.size(), l.Sites.size());
    InsererLigneTAF(table, std::move(l));
    return false;
  });
  return table;
}

// ---------------------------------------------------------------- texts
std::string DebutBulleCoursVoisin(const std::string& libelle, bool suivant) {
  const char premier = libelle.empty() ? '\0' : libelle[0];
  // Only a to z are raised, without regard to locale, so an accented first letter is never matched
  // as a vowel and takes "de".
  const char majuscule = premier >= 'a' && premier <= 'z' ? char(premier - 'a' + 'A') : premier;
  const bool voyelle = std::string_view("AEIOUY").find(majuscule) != std::string_view::npos && majuscule != '\0';
  return std::string(suivant ? "Prochain cours " : "Dernier cours ") + (voyelle ? "d'" : "de");
}

std::string BulleCoursVoisin(bool suivant, bool parMatiere, const std::string& libelle, TDateTime date) {
  // The accented literals below are split because a hexadecimal escape absorbs any hex digits
  // after it: the c or d that follows E9 would otherwise become part of the escape.
  if (date == 0)
    return suivant ? TraduireCleOuDefaut("EcnAffSaisieCahierPlusDeCoursSuivant", "Pas de cours suivant")
                   : TraduireCleOuDefaut("EcnAffSaisieCahierPlusDeCoursPrecedent", "Pas de cours pr\xE9" "c\xE9" "dent");
  const std::string debut =
      parMatiere ? DebutBulleCoursVoisin(libelle, suivant)
                 : suivant ? TraduireCleOuDefaut("EcnAffSaisieCahierCoursSuivantDe", "Cours suivant de")
                           : TraduireCleOuDefaut("EcnAffSaisieCahierCoursPrecedentDe", "Cours pr\xE9" "c\xE9" "dent de");
  // No blank is added before "le" because the label already ends with one: "Cours suivant de" and
  // "3A : " give "Cours suivant de 3A : le", then the date.
  return debut + " " + libelle + TraduireCleOuDefaut("KorConstLe", "le") + " " + DateCourteVersTexte(date);
}

std::string LibelleCoursVoisin(uint32_t cours, bool parMatiere) {
  if (!ExisteCours(cours)) return " : ";
  const TArticleCours c = CopieArticle<TArticleCours>(TableCours(), cours);
  std::string libelle;
  // The group takes precedence over the class, and only numbers above 1 count as a group; 0 and 1
  // both fall back to the class name.
  if (parMatiere) libelle = DonnerLibelleMatiereDeReference(c.Matiere, false);
  else if (c.Groupe > 1) libelle = DonnerNomGroupeDeReference(c.Groupe);
  else libelle = DonnerNomClasseDeReference(c.Classe);
  return libelle + " : ";
}

std::string DateLongueCahier(TDateTime date) {
  return DonnerLibelleDate(date, true) + " " + std::to_string(DecoderDate(date).Annee);
}

std::string TexteTitreCahier(uint32_t cours, TDateTime date, bool parMatiere) {
  if (!ExisteCours(cours)) return {};
  const TArticleCours c = CopieArticle<TArticleCours>(TableCours(), cours);
  std::string texte = "  " + DateLongueCahier(date) + " - " +
                      (c.Groupe > 1 ? DonnerNomGroupeDeReference(c.Groupe) : DonnerNomClasseDeReference(c.Classe)) +
                      " - " + DonnerLibelleMatiereDeReference(c.Matiere, false);
  if (parMatiere) {
    std::string noms;
    for (uint32_t p : DonnerProfesseursDeCoursDeReference(cours))
      noms += (noms.empty() ? "" : " - ") + DonnerNomProfesseurDeReference(p, false, 0);
    texte += " - " + noms;
  }
  return texte;
}

// ---------------------------------------------------------------- rules
bool EstSaisieCahierModifiable(const TFaitsSaisieCahier& f) {
  // A connected teacher passes only in mode 1; when no teacher is connected the mode does not
  // matter.
  return f.Droit && (f.ModeProfesseur == 1 || !f.ProfesseurConnecte) && f.Cours && !f.AnnuleOuRemplace;
}

bool EstPublicationModifiable(const TFaitsSaisieCahier& f, TDateTime finCours, TDateTime maintenant) {
  // Cancellation is left out here, and a course ending exactly at the current time still
  // qualifies.
  return f.Droit && (f.ModeProfesseur == 1 || !f.ProfesseurConnecte) && f.Cours && !(finCours < maintenant);
}

// ---------------------------------------------------------------- layout
TDispositionSaisieCahier CalculerDispositionSaisieCahier(int32_t classe, int32_t largeurClient, int32_t hauteurDisponible,
                                                         bool grandePolice) {
  // Bounding keeps the table index below within 0 to 5: class 0 is treated as 1 and class 9 as 6.
  const int32_t s = std::clamp(classe, 1, 6);
  static constexpr int32_t grandes[6] = {8, 8, 8, 9, 10, 10}, petites[6] = {6, 7, 7, 7, 8, 8};
  TDispositionSaisieCahier d;
  d.TaillePolice = (grandePolice ? grandes : petites)[s - 1];
  if (s <= 3) {
    d.HauteurListeTAF = 140;
    d.LargeurDetailCDT = 400;
  } else if (s == 4) {
    d.HauteurListeTAF = hauteurDisponible >= 500 ? 250 : 140;
    d.LargeurDetailCDT = 500;
  } else {
    // The limits differ in kind: a height of exactly 700 already gets the 400 list, while a width
    // of exactly 1380 still gets the 500 detail.
    d.HauteurListeTAF = hauteurDisponible >= 700 ? 400 : 250;
    d.LargeurDetailCDT = largeurClient > 1380 ? 650 : 500;
  }
  // The two columns widen at different classes: class 4 has the 80 date column but still the 100
  // document columns.
  d.LargeurColDate = s <= 3 ? 40 : 80;
  d.LargeurColDocument = s <= 4 ? 100 : 200;
  return d;
}

int32_t LargeurColonneDescriptionTAF(int32_t largeurPanneau, const TDispositionSaisieCahier& d, bool fichiersVisibles,
                                     bool sitesVisibles, int32_t largeurBarre) {
  // With class 2 sizes, a 600 panel, both document columns and a 17 bar: 600 - 40 - 100 - 100 - 12
  // - 17 = 331.
  return largeurPanneau - d.LargeurColDate - d.LargeurColDocument * (fichiersVisibles ? 1 : 0) -
         d.LargeurColDocument * (sitesVisibles ? 1 : 0) - 12 - largeurBarre;
}

TDateTime DonnerDateCoursSemaine(uint32_t cours, const TypeDomaineHebdomadaire& domaine) {
  const int32_t semaine = TMethodesDomaine::DonnerPremiereSemaine(domaine);
  // An empty week set or an unknown course answers 0, which the navigation hint shows as there
  // being no such course.
  if (!ExisteCours(cours) || semaine < 1) return 0;
  const TArticleCours c = CopieArticle<TArticleCours>(TableCours(), cours);
  return DonnerDateDePlace(DonnerPlaceAnnuelle(int32_t(c.Place), semaine));
}

// ---------------------------------------------------------------- the class's workload, the course's particulars
std::vector<std::string> DonnerTravauxClassePourDate(uint32_t cours, TDateTime date) {
  std::vector<std::string> lignes;
  if (!ExisteCours(cours) || date <= 0) return lignes;
  const TArticleCours c = CopieArticle<TArticleCours>(TableCours(), cours);
  const uint32_t jour = JourEcheanceTAF(date);
  std::vector<std::pair<std::string, std::string>> travaux;
  TTableDomaine::TPosition position(TableTravailAFaire());
  ParcourirTravauxAFaire([&] {
    const TArticleTravailAFaire& t = TravailAFaireCourant();
    // The test on the record's own date is not redundant: a requested date of 0.5 has day 0, which
    // undated homework would match too.
    if (t.Date <= 0 || JourEcheanceTAF(t.Date) != jour || !TableContenuDeCours().Existe(t.Contenu)) return false;
    const uint32_t autre = CopieArticle<TArticleContenuDeCours>(TableContenuDeCours(), t.Contenu).Cours;
    if (!ExisteCours(autre)) return false;
    const TArticleCours a = CopieArticle<TArticleCours>(TableCours(), autre);
    // Class and group must both be equal, so homework given to a group of the class is not listed
    // for a whole-class course, nor the reverse. The subject is not compared, and the course's own
    // homework is included.
    if (a.Classe != c.Classe || a.Groupe != c.Groupe) return false;
    travaux.emplace_back(DonnerLibelleMatiereDeReference(a.Matiere, false), t.Texte.Lire());
    return false;
  });
  // Pairs compare by subject, then by text; identical entries are all kept.
  std::sort(travaux.begin(), travaux.end());
  for (const auto& [matiere, texte] : travaux) lignes.push_back(matiere + " : " + texte);
  return lignes;
}

std::string TexteInfosCours(uint32_t cours, TDateTime date) {
  if (!ExisteCours(cours)) return {};
  const TArticleCours c = CopieArticle<TArticleCours>(TableCours(), cours);
  std::string texte = TexteTitreCahier(cours, date, true);
  // The caption starts with two blanks meant for the title line; they are removed here.
  texte.erase(0, texte.find_first_not_of(' '));
  // At least 1, so that the remainder below never divides by zero.
  const int32_t places = std::max(1, DonnerPlacesParJour());
  // The course's place counts through the week; the remainder is its place within the day. With 20
  // places a day, place 47 gives 7.
  const int32_t debut = int32_t(c.Place) % places;
  texte += "\n" + TraduireCleOuDefaut("EcnAffSaisieCahierDe", "De") + " " + DonnerLibelleHeurePlace(debut) + " " +
           TraduireCleOuDefaut("EcnAffSaisieCahierA", "\xE0") + " " +
           DonnerLibelleHeureLimitePlace(int32_t(c.Place + c.Duree));
  const std::string salle = c.Salle.Lire();
  if (!salle.empty()) texte += "\n" + TraduireCleOuDefaut("EcnAffSaisieCahierSalle", "Salle") + " " + salle;
  return texte;
}

std::string LibelleFichierJoint(const std::string& chemin) {
  // Either separator: a name chosen on another system keeps only its last part.
  const size_t separateur = chemin.find_last_of("/\\");
  std::string nom = separateur == std::string::npos ? chemin : chemin.substr(separateur + 1);
  const size_t point = nom.find_last_of('.');
  // Searched after the folder is cut, so a dot in a folder name has no effect. Only the last
  // extension goes: "archive.tar.gz" becomes "archive.tar". A leading dot is kept, otherwise
  // ".notes" would become empty.
  if (point != std::string::npos && point > 0) nom.erase(point);
  return nom;
}

}  // namespace korvale
