/*
 * Keeps a journal of events as a web page that grows by appending: a fixed HTML header, then one
 * script line per event, which the page's own code sorts and shows once loaded. An event passes
 * the category filter, the folder and file are prepared, an oversized file is renamed to a backup
 * and restarted, and then the line is written. The stream is opened by the first write and must be
 * closed before the file is renamed or the folder changes, since later writes go to whatever is
 * open. The free functions share one journal for the process.
 */
#include "server/JournalEvenements.h"

#include <sys/stat.h>
#include <sys/time.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "foundation/text/EntiteSgml.h"

namespace korvale {

const char* const JournalEvenements_RS_PrioriteInfo = "Informations";
const char* const JournalEvenements_RS_PrioriteWarning = "Avertissement";
const char* const JournalEvenements_RS_PrioriteErreur = "Anomalie";

namespace {

const char* const SousDossier = "JournalEvenements/";
const char* const NomFichier = "Journal";
const char* const Extension = ".log";
const char* const PrefixeSauvegarde = "Backup";

// Copies the text piece by piece and does not rescan what it inserted, so doubling a backslash
// comes to an end. `de` must not be empty: the search would match at the same place for ever.
std::string Remplacer(std::string texte, const std::string& de, const std::string& par) {
  std::string r;
  size_t i = 0;
  for (size_t j; (j = texte.find(de, i)) != std::string::npos; i = j + de.size()) r += texte.substr(i, j - i) + par;
  return r + texte.substr(i);
}

bool Existe(const std::string& chemin) {
  struct stat s;
  return ::stat(chemin.c_str(), &s) == 0;
}

// Local time now, with milliseconds.
struct TMaintenant {
  std::tm t{};
  int ms = 0;
};
TMaintenant Maintenant() {
  TMaintenant m;
  timeval tv{};
  ::gettimeofday(&tv, nullptr);
  time_t s = tv.tv_sec;
  ::localtime_r(&s, &m.t);
  m.ms = static_cast<int>(tv.tv_usec / 1000);
  return m;
}

std::string Formater(const char* format, const std::tm& t) {
  char b[64];
  size_t n = std::strftime(b, sizeof b, format, &t);
  return std::string(b, n);
}

}  // namespace

TJournalEvenements::TJournalEvenements(std::string dossier) : Dossier(std::move(dossier)) {
  // An empty folder gets no slash, so the journal lands under the working directory and not under
  // the root.
  if (!Dossier.empty() && Dossier.back() != '/') Dossier += '/';
}

TJournalEvenements::~TJournalEvenements() { Fermer(); }

void TJournalEvenements::ModifierDossier(std::string dossier) {
  // Closed first, because EcrireLigne opens a file only when no stream is held and would go on
  // writing in the old folder.
  Fermer();
  Dossier = std::move(dossier);
  if (!Dossier.empty() && Dossier.back() != '/') Dossier += '/';
}

void TJournalEvenements::Fermer() {
  if (Flux) std::fclose(Flux);
  Flux = nullptr;
}

std::string TJournalEvenements::DonnerDossierJournal() const { return Dossier + SousDossier; }
std::string TJournalEvenements::DonnerNomFichier() const {
  return DonnerDossierJournal() + NomFichier + Extension;
}

void TJournalEvenements::DeclarerCategorie(const std::string& nom, const std::string& libelle,
                                           const std::string& complement, uint8_t option, bool active) {
  Categories[nom] = TCategorie{nom, libelle, complement, option, static_cast<uint8_t>(active ? 1 : 0)};
}

const TCategorie* TJournalEvenements::DonnerCategorie(const std::string& nom) const {
  auto it = Categories.find(nom);
  return it == Categories.end() ? nullptr : &it->second;
}

bool TJournalEvenements::EstCategorieActive(const std::string& nom) const {
  const TCategorie* c = DonnerCategorie(nom);
  // An undeclared category counts as inactive, so its events are dropped.
  return c && c->Active;
}

std::string TJournalEvenements::EchapperTexte(const std::string& texte) {
  // Entities first: the viewer puts the texts into the page as markup.
  std::string r = EncoderEntitesDeBase(texte, true);
  // Backslashes are doubled before the other steps add their own; done later, the \n made from a
  // line break would turn into \\n and show as text.
  r = Remplacer(r, "\\", "\\\\");
  // The pair goes first so that it gives one line break; handled singly, its two characters would
  // give two.
  r = Remplacer(r, "\r\n", "\\n");
  // A lone line break would end the script line; it is a line break too.
  r = Remplacer(r, "\r", "\\n");
  r = Remplacer(r, "\n", "\\n");
  r = Remplacer(r, "\"", "\\\"");
  r = Remplacer(r, "'", "\\'");
  return r;
}

bool TJournalEvenements::PreparerFichier() {
  std::string d = DonnerDossierJournal();
  // mkdir makes one level only, so the parent folder must exist; 0700 keeps the folder to its
  // owner.
  if (!Existe(d) && ::mkdir(d.c_str(), 0700) != 0) return false;
  if (!Existe(DonnerNomFichier())) {
    // The file may have been removed while the stream was open. Writing on would reach a file that
    // no longer has a name, so the stream is closed and a new file starts with the header.
    Fermer();
    EcrireLigne(DonnerEntete());
  }
  return Flux != nullptr || Existe(DonnerNomFichier());
}

void TJournalEvenements::EcrireLigne(const std::string& texte) {
  if (!Flux) {
    // Append mode keeps the earlier events, and binary mode leaves the \r\n below as written. When
    // the open fails, the line is lost without a message.
    Flux = std::fopen(DonnerNomFichier().c_str(), "ab");
    if (!Flux) return;
  }
  std::string l = texte + "\r\n";
  std::fwrite(l.data(), 1, l.size(), Flux);
  std::fflush(Flux);
}

void TJournalEvenements::EcrireEvenement(const std::string& categorie, const std::string& priorite,
                                         const std::string& description, const std::string& detail,
                                         const std::string& date, const std::string& heure) {
  const TCategorie* c = DonnerCategorie(categorie);
  std::string libelle = c ? c->Libelle : categorie;
  std::string l = "<SCRIPT>AjouterEvenement (";
  // This order is the parameter order of AjouterEvenement in the header's script; a field moved
  // here would land in the wrong column.
  const std::string champs[] = {libelle, priorite, description, detail, date, heure};
  for (size_t i = 0; i < 6; ++i) {
    if (i) l += ", ";
    l += "\"" + EchapperTexte(champs[i]) + "\"";
  }
  l += ");</SCRIPT>";
  EcrireLigne(l);
}

void TJournalEvenements::AjouterEvenement(const std::string& categorie, const std::string& priorite,
                                          const std::string& description, const std::string& detail) {
  // An exception raised in here is swallowed, so a journal problem does not break the operation
  // being journalled.
  try {
    if (!EstCategorieActive(categorie)) return;
    if (!PreparerFichier()) return;
    TMaintenant m = Maintenant();
    // The page's script splits the time on ':' and the date on '/', so both formats must keep
    // these separators and the order of their parts.
    std::string heure = Formater("%H:%M:%S", m.t);
    std::string date = Formater("%d/%m/%Y", m.t);
    struct stat s;
    long long taille = 0;
    if (Flux) {
      std::fflush(Flux);
      if (::fstat(::fileno(Flux), &s) == 0) taille = s.st_size;
    } else if (::stat(DonnerNomFichier().c_str(), &s) == 0) {
      taille = s.st_size;
    }
    // The size is tested before the write, so a file may pass the limit by its last event and is
    // set aside at the next one. The same date and time serve the rotation line and the event.
    if (taille > TailleMaximale) Sauvegarder(date, heure);
    EcrireEvenement(categorie, priorite, description, detail, date, heure);
  } catch (...) {
  }
}

void TJournalEvenements::Sauvegarder(const std::string& date, const std::string& heure) {
  // An open stream follows the renamed file: it would send the new header and the next events into
  // the backup.
  Fermer();
  TMaintenant m = Maintenant();
  char ms[8];
  std::snprintf(ms, sizeof ms, "%03d", m.ms);
  std::string base = std::string(PrefixeSauvegarde) + "_" + Formater("%d_%m_%y__%H_%M_%S_", m.t) + ms;
  std::string nom = base + Extension;
  // Two rotations within one millisecond never replace a backup.
  for (int i = 1; Existe(DonnerDossierJournal() + nom); ++i) nom = base + "_" + std::to_string(i) + Extension;
  // When the rename fails, events go on in the oversized file, which the next write opens again,
  // and the rotation is retried at the next event.
  if (::rename(DonnerNomFichier().c_str(), (DonnerDossierJournal() + nom).c_str()) != 0) return;
  EcrireLigne(DonnerEntete());
  // Calling EcrireEvenement directly bypasses the category filter and the size test.
  EcrireEvenement("Sauvegarde", "Information", "Taille maximale atteinte", "Sauvegarde dans le fichier : " + nom,
                  date, heure);
  while (CompterSauvegardes() > NombreMaximalSauvegardes) {
    int32_t avant = CompterSauvegardes();
    SupprimerPlusAncienneSauvegarde();
    // A deletion that did not lower the count ends the loop, which could otherwise run for ever.
    if (CompterSauvegardes() >= avant) break;
  }
}

namespace {
struct TSauvegarde {
  std::string nom;
  timespec date;
};
std::vector<TSauvegarde> ListerSauvegardes(const std::string& dossier) {
  std::vector<TSauvegarde> r;
  DIR* d = ::opendir(dossier.c_str());
  if (!d) return r;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n.rfind(PrefixeSauvegarde, 0) != 0) continue;
    struct stat s;
    // A folder whose name starts with the prefix is left out: unlink is for files, and it would
    // inflate the count of backups.
    if (::stat((dossier + n).c_str(), &s) != 0 || !S_ISREG(s.st_mode)) continue;
    r.push_back({n, s.st_mtim});
  }
  ::closedir(d);
  std::sort(r.begin(), r.end(), [](const TSauvegarde& a, const TSauvegarde& b) { return a.nom < b.nom; });
  return r;
}
}  // namespace

int32_t TJournalEvenements::CompterSauvegardes() const {
  return static_cast<int32_t>(ListerSauvegardes(DonnerDossierJournal()).size());
}

void TJournalEvenements::SupprimerPlusAncienneSauvegarde() {
  std::vector<TSauvegarde> l = ListerSauvegardes(DonnerDossierJournal());
  if (l.empty()) return;
  const TSauvegarde* plusAncienne = &l[0];
  for (const TSauvegarde& s : l) {
    // Age is the modification time, because the names put the day first and do not sort by date.
    // On equal times the first by name stays chosen: a name ending in "_042.log" goes before
    // "_042_1.log", as '.' sorts before '_'.
    if (s.date.tv_sec < plusAncienne->date.tv_sec ||
        (s.date.tv_sec == plusAncienne->date.tv_sec && s.date.tv_nsec < plusAncienne->date.tv_nsec))
      plusAncienne = &s;
  }
  ::unlink((DonnerDossierJournal() + plusAncienne->nom).c_str());
}

const std::string& TJournalEvenements::DonnerEntete() {
  // Built once, with each line break turned into \r\n to match EcrireLigne. In the page's script
  // larger keys come first, and events of the same minute keep their file order through `numero`.
  static const std::string entete = Remplacer(
      "<HTML>\n"
      " <HEAD>\n"
      "  <STYLE id=Style type=text/css>\n"
      "   .titretableau { font-family: Verdana, Arial, Helvetica, sans-serif; font-size: 11px; font-weight: bold;"
      " border: 1px solid black; background-color: #BBBBBB; padding: 4px 4px 2px 4px; height: 25px }\n"
      "   .contenu { font-family: Verdana, Arial, Helvetica, sans-serif; font-size: 10px;"
      " border-bottom: 1px solid #999999; padding: 4px 4px 2px 4px; height: 25px }\n"
      "   .information { font-family: Verdana, Arial, Helvetica, sans-serif; font-size: 13px;"
      " background-color: #BBBBBB }\n"
      "  </STYLE>\n"
      "  <SCRIPT>\n"
      "   var Evenements = [];\n"
      "   function AjouterEvenement(ACategorie, APriorite, AInfos, ADetail, AStringDate, AStringTime) {\n"
      "    var d = AStringDate.split('/'), t = AStringTime.split(':');\n"
      "    var cle = 24 * 60 * parseInt(d[0], 10) + 30 * 24 * 60 * parseInt(d[1], 10)"
      " + 60 * parseInt(t[0], 10) + parseInt(t[1], 10);\n"
      "    var c = [ACategorie, APriorite, AInfos, ADetail, AStringDate, AStringTime];\n"
      "    var l = '<TR valign=top>';\n"
      "    for (var i = 0; i < c.length; i++) l += '<TD class=contenu>' + c[i] + '</TD>';\n"
      "    Evenements.push({numero: Evenements.length, cle: cle, categorie: ACategorie, priorite: APriorite,"
      " ligne: l + '</TR>'});\n"
      "   }\n"
      "   function Initialisation() {\n"
      "    var f = document.getElementById('Filtre'), cat = f ? f.value : '';\n"
      "    var e = Evenements.slice().sort(function (a, b) { return b.cle - a.cle || a.numero - b.numero; });\n"
      "    var h = '<TABLE cellspacing=0><TR><TD class=titretableau>Cat\xE9gorie</TD>"
      "<TD class=titretableau>Priorit\xE9</TD><TD class=titretableau>Description</TD>"
      "<TD class=titretableau>Detail</TD><TD class=titretableau>Date</TD><TD class=titretableau>Heure</TD></TR>';\n"
      "    for (var i = 0; i < e.length; i++) if (cat == '' || e[i].categorie == cat) h += e[i].ligne;\n"
      "    document.getElementById('Page').innerHTML = h + '</TABLE>';\n"
      "   }\n"
      "  </SCRIPT>\n"
      " </HEAD>\n"
      " <BODY onload=\"Initialisation()\">\n"
      "  <DIV id=DescriptionFiltres class=information><strong>Choisissez les filtres \xE0 appliquer sur les"
      " \xE9v\xE8nements du journal :</strong></DIV>\n"
      "  <DIV id=TabReq>Cat\xE9gorie : <INPUT id=Filtre> <INPUT type=button value=Valider"
      " onclick=\"Initialisation()\"></DIV>\n"
      "  <DIV id=DescriptionAffichage class=information><strong>Liste des \xE9v\xE8nements correspondants aux"
      " filtres appliqu\xE9s :</strong></DIV>\n"
      "  <DIV id=Page></DIV>\n"
      "  <NOSCRIPT> Pour afficher le journal d'\xE9v\xE8nements vous devez activer le Javascript.</NOSCRIPT>\n"
      " </BODY>\n"
      "</HTML>",
      "\n", "\r\n");
  return entete;
}

// ---------------------------------------------------------------- the process's journal

namespace {
std::string DossierJournal;
std::unique_ptr<TJournalEvenements> Journal;
}  // namespace

void DefinirDossierJournal(const std::string& dossier) {
  // Remembered as well as passed on: a journal not yet created takes it when
  // DonnerJournalEvenements builds it.
  DossierJournal = dossier;
  if (Journal) Journal->ModifierDossier(dossier);
}

TJournalEvenements& DonnerJournalEvenements() {
  if (!Journal) Journal = std::make_unique<TJournalEvenements>(DossierJournal);
  return *Journal;
}

// The destructor closes the file; a later call to DonnerJournalEvenements builds a new journal in
// the last folder given.
void LibererJournalEvenements() { Journal.reset(); }

void DeclarerCategorieJournal(const std::string& nom, const std::string& libelle, const std::string& complement,
                              uint8_t option, bool active) {
  DonnerJournalEvenements().DeclarerCategorie(nom, libelle, complement, option, active);
}

void AjouterEvenementJournal(const std::string& categorie, const std::string& priorite,
                             const std::string& description, const std::string& detail) {
  DonnerJournalEvenements().AjouterEvenement(categorie, priorite, description, detail);
}

}  // namespace korvale
