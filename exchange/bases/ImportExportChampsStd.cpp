/*
 * Turns imported text into typed field values and back: plain text, listed values, yes/no,
 * multi-part text, phone numbers, lists, reals and dates. `Importer` receives the raw text and a
 * mode: in mode 0 most text that needs altering is reported by an exception, in other modes it is
 * cut, cleaned or replaced by `Defaut`, though some empty values and unreadable reals still raise.
 * The text kinds store `Valeur` first, check it for emptiness, then derive their own result from
 * it (a boolean, sub-values, elements). An exception can therefore leave `Valeur` already changed.
 */
#include "exchange/bases/ImportExportChampsStd.h"

#include <cmath>
#include <ctime>

#include "foundation/objects/ExceptionsExecution.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/values/TexteNombre.h"
#include "exchange/bases/ImportExportTxt.h"

namespace korvale {

namespace {

// Today's local date, used for the sample in the date format message. `tm_year` counts from 1900
// and `tm_mon` from 0, hence the two offsets; 0 is returned when the date cannot be had.
TDateTime DateDuJourImport() {
  const time_t t = ::time(nullptr);
  std::tm l{};
  TDateTime date = 0;
  if (localtime_r(&t, &l) == nullptr || !EssayerEncoderDate(l.tm_year + 1900, l.tm_mon + 1, l.tm_mday, date)) return 0;
  return date;
}

// Reads at most `maxChiffres` digits from `i` and leaves `i` on the first character not taken;
// false when there is no digit. The callers' limits of 2 and 4 digits also keep `nombre` from
// overflowing.
bool LireNombreDate(const std::string& texte, size_t& i, int32_t& nombre, size_t maxChiffres) {
  const size_t debut = i;
  nombre = 0;
  while (i < texte.size() && i - debut < maxChiffres && texte[i] >= '0' && texte[i] <= '9')
    nombre = nombre * 10 + (texte[i++] - '0');
  return i > debut;
}

}  // namespace

// Cuts bytes of value 32 or less from both ends, so tabs, line ends and control characters go
// along with spaces. The cast to `uint8_t` matters: where `char` is signed, an accented letter
// such as 0xE9 would be negative and be cut too. Text made only of such bytes gives an empty
// string.
std::string SupprimerEspacesImport(const std::string& texte) {
  size_t debut = 0, fin = texte.size();
  while (debut < fin && static_cast<uint8_t>(texte[debut]) <= 32) ++debut;
  while (fin > debut && static_cast<uint8_t>(texte[fin - 1]) <= 32) --fin;
  return texte.substr(debut, fin - debut);
}

// Accepts day, month, year in that order, with the regional separator. False when a part is
// missing or anything follows the year; a fifth year digit is such a leftover.
bool LireDateCourte(const std::string& texte, TDateTime& date) {
  const char separateur = ReglagesRegionaux().SeparateurDate;
  size_t i = 0;
  int32_t jour = 0, mois = 0, annee = 0;
  if (!LireNombreDate(texte, i, jour, 2) || i >= texte.size() || texte[i++] != separateur) return false;
  if (!LireNombreDate(texte, i, mois, 2) || i >= texte.size() || texte[i++] != separateur) return false;
  const size_t debutAnnee = i;
  if (!LireNombreDate(texte, i, annee, 4) || i != texte.size()) return false;
  // The century is added by the number of digits typed, not by the value: "49" gives 2049, "50"
  // gives 1950, but "0049" stays 49.
  if (i - debutAnnee <= 2) annee += annee < 50 ? 2000 : 1900;
  return EssayerEncoderDate(annee, mois, jour, date);
}

// --- Text ---

void TChampStdString::VerifierVide(uint8_t mode) {
  // Decides what an empty `Valeur` becomes; the order of the tests is the rule. `AutoriserVide`
  // accepts it before anything else, and a field mandatory as text raises before `Defaut` is
  // considered, so a default never hides its absence.
  if (AutoriserVide || !Valeur.empty()) return;
  if (EstObligatoireEnChaine())
    throw EExceptionImportExportChaineObligatoireVide(4, "Le champ obligatoire \"%s\" est vide", {Libelle});
  if (Obligatoire) return;  // its set decides
  // Only mode 1 takes the default, and only when there is one: mode 1 with an empty `Defaut`
  // raises below just as mode 0 does.
  if (mode == 1 && !Defaut.empty()) {
    Valeur = Defaut;
    return;
  }
  throw EExceptionImportExportChaineVide(3, "Le champ %s est vide et sera remplac\xE9 par la valeur par d\xE9" "faut",
                                         {Libelle});
}

void TChampStdString::Importer(const std::string& valeur, uint8_t mode) {
  Valeur = valeur;
  VerifierVide(mode);
  // A `LongueurMax` of 0 or less means no limit. The size is counted in bytes.
  if (LongueurMax > 0 && Valeur.size() > static_cast<size_t>(LongueurMax)) {
    if (mode == 0)
      throw EExceptionImportExportChaineTropLongue(1, "La valeur \"%s\" est trop longue (%d caract\xE8res maximum)",
                                                   {Valeur, LongueurMax}, LongueurMax);
    Valeur.resize(static_cast<size_t>(LongueurMax));
  }
  if (SupprimerEspaces) {
    const std::string nette = SupprimerEspacesImport(Valeur);
    // Trimming can only shorten, so comparing sizes is enough to know whether something was cut.
    // In mode 0 the exception leaves `Valeur` untrimmed.
    if (nette.size() != Valeur.size()) {
      if (mode == 0)
        throw EExceptionImportExportTrim(
            1, "Les espaces pr\xE9sents au d\xE9" "but ou \xE0 la fin de la valeur seront supprim\xE9s.");
      Valeur = nette;
    }
  }
}

// Empty means equal to the default, whatever the case: a field holding exactly its default text
// counts as empty, and a blank one does not when `Defaut` has text.
bool TChampStdString::EstVide() const { return ComparerTextesSansCasse(Valeur, Defaut) == 0; }

void TChampStdString::Exporter(std::string& texte) const {
  if (Valeur.empty() && !AutoriserVide)
    throw EExceptionImportExport(FormaterTexte("Export : chaine vide pour champ %s", {Nom}));
  texte = Valeur;
}

// --- Values from a list ---

bool TChampEnumString::EstDansListe(const std::string& texte, int32_t* associe) const {
  for (const auto& [valeur, numero] : Valeurs)
    if (ComparerTextesSansCasse(valeur, texte) == 0) {
      // `associe` is written only on a match; the callers rely on it keeping their own initial
      // value otherwise.
      if (associe != nullptr) *associe = numero;
      return true;
    }
  return false;
}

// Gives 0 for text outside the list, which can't be told from an entry whose number is 0;
// `EstDansListe` makes the difference.
int32_t TChampEnumString::DonnerValeurAssociee(const std::string& texte) const {
  int32_t associe = 0;
  EstDansListe(texte, &associe);
  return associe;
}

void TChampEnumString::Importer(const std::string& valeur, uint8_t mode) {
  Valeur = SupprimerEspacesImport(valeur);
  VerifierVide(mode);
  // The text is kept as typed, not in the list's spelling, so later lookups must ignore case as
  // `EstDansListe` does. An empty value that `VerifierVide` let through is still looked up here.
  if (EstDansListe(Valeur)) return;
  if (mode == 0) {
    std::string liste;
    for (size_t i = 0; i < Valeurs.size(); ++i) {
      const bool dernier = i + 1 == Valeurs.size();
      liste += Valeurs[i].first + (dernier ? "." : ", ");
      // Breaks the line after the 11th, 21st, 31st entry and so on (`i` = 10, 20, 30), but not
      // after the last one.
      if (i > 0 && i % 10 == 0 && !dernier) liste += FinLigneImport;
    }
    throw EExceptionImportExportEnumere(3, "La valeur doit appartenir \xE0 la liste de valeurs suivantes : %s %s",
                                        {std::string(FinLigneImport), liste});
  }
  Valeur = Defaut;
}

TChampStringBoolean::TChampStringBoolean(std::string nom, bool obligatoire, std::string titreColonne,
                                         std::string libelle)
    : TChampEnumString(std::move(nom), obligatoire, std::move(titreColonne), std::move(libelle)) {
  Valeurs = {{"1", 1}, {"0", 0}, {"OUI", 1}, {"NON", 0}, {"O", 1},
             {"N", 0}, {"VRAI", 1}, {"FAUX", 0}, {"V", 1}, {"F", 0}};
}

void TChampStringBoolean::Importer(const std::string& valeur, uint8_t mode) {
  TChampEnumString::Importer(valeur, mode);
  int32_t associe = 0;
  // Looked up again because the base import may have replaced the text by `Defaut`. If that is not
  // in the list, the boolean keeps its previous value.
  if (EstDansListe(Valeur, &associe)) ValeurBooleenne = associe != 0;
}

void TChampStringBoolean::Vider() {
  int32_t associe = 0;
  if (EstDansListe(Defaut, &associe)) ValeurBooleenne = associe != 0;
}

// Compares booleans rather than texts, so "OUI" equals a default of "1". With a default outside
// the list the field is never empty.
bool TChampStringBoolean::EstVide() const {
  int32_t associe = 0;
  return EstDansListe(Defaut, &associe) && ValeurBooleenne == (associe != 0);
}

// --- Multi-part text ---

void TChampStdStringMulti::DefinirSousChamps(char separateur, std::vector<std::string> noms,
                                             std::vector<int32_t> longueurs) {
  Separateur = separateur;
  NomsSousChamps = std::move(noms);
  LongueursSousChamps = std::move(longueurs);
}

// An index out of range, or a call before the first import, gives an empty string.
std::string TChampStdStringMulti::SousValeur(int32_t i) const {
  return i >= 0 && static_cast<size_t>(i) < SousValeurs.size() ? SousValeurs[static_cast<size_t>(i)] : std::string{};
}

void TChampStdStringMulti::Importer(const std::string& valeur, uint8_t mode) {
  Valeur = valeur;
  VerifierVide(mode);
  const std::vector<std::string> pieces = TSourceImportTxt::Decouper(Valeur, Separateur);
  const size_t n = NomsSousChamps.size();
  // Sized by the names, not by the pieces found: sub-fields the text doesn't reach stay empty.
  SousValeurs.assign(n, std::string{});
  std::vector<std::string> lignes;
  for (size_t i = 0; i < n; ++i) {
    if (pieces.size() < i + 1) continue;
    if (i + 1 == n) {
      // The last sub-field takes the rest of the text, its pieces joined again by the separator.
      std::string reste = pieces[i];
      // With separator ";" and two sub-fields, "a;b;c" gives "a" and "b;c".
      for (size_t j = i + 1; j < pieces.size(); ++j) reste += Separateur + pieces[j];
      SousValeurs[i] = std::move(reste);
    } else {
      SousValeurs[i] = pieces[i];
    }
    // A negative length, or none given for this name, means no limit. Cutting touches the
    // sub-value only; `Valeur` keeps the whole text.
    const int32_t limite = i < LongueursSousChamps.size() ? LongueursSousChamps[i] : -1;
    if (limite >= 0 && SousValeurs[i].size() > static_cast<size_t>(limite)) {
      if (mode == 0)
        lignes.push_back(FormaterTexte("Le champ %s est trop long (%d caract\xE8res maximum)", {NomsSousChamps[i], limite}));
      else
        SousValeurs[i].resize(static_cast<size_t>(limite));
    }
  }
  // Mode 0 gathers the oversized sub-fields so that one exception names them all, followed by the
  // expected layout. The sub-values are already filled, uncut, when it is raised.
  if (lignes.empty()) return;
  std::string message;
  for (const auto& ligne : lignes) message += ligne + FinLigneImport;
  message += "Infos : Ce champ est un champ compos\xE9 des sous-champs s\xE9par\xE9s par \"" + std::string(1, Separateur) +
             "\"" + FinLigneImport;
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) message += FinLigneImport;
    message += FormaterTexte("Sous-champ %s (%d caract\xE8res maximum)",
                             {NomsSousChamps[i], i < LongueursSousChamps.size() ? LongueursSousChamps[i] : -1});
  }
  throw EExceptionImportExportChampsMultiples(1, message);
}

// --- Phone number ---

void TChampStringTelephone::Importer(const std::string& valeur, uint8_t mode) {
  std::string chiffres;
  for (char c : valeur)
    if (c >= '0' && c <= '9') chiffres += c;
  // Raised before the base import, so `Valeur` is untouched in that case. In other modes "01 23"
  // becomes "0123", and text without digits becomes empty and goes through the empty-value rules.
  if (chiffres.size() != valeur.size() && mode == 0)
    throw EExceptionImportExportCaractereIncorrect(
        1, "Les caract\xE8res non num\xE9riques de la valeur \"%s\" seront supprim\xE9s.", {valeur});
  TChampStdString::Importer(chiffres, mode);
}

// --- List of items ---

void TChampStringListe::Vider() {
  Valeur = Defaut;
  Elements.clear();
}

void TChampStringListe::Importer(const std::string& valeur, uint8_t mode) {
  TChampStdString::Importer(valeur, mode);
  // The base import comes first: its limit applies to the whole text, `LongueurMaxElement` then to
  // each piece.
  Elements = TSourceImportTxt::Decouper(Valeur, Separateur);
  std::vector<std::string> lignes;
  if (LongueurMaxElement >= 0)
    for (auto& element : Elements) {
      if (element.size() <= static_cast<size_t>(LongueurMaxElement)) continue;
      if (mode == 0)
        lignes.push_back(FormaterTexte("La valeur \"%s\" est trop longue (%d caract\xE8res maximum)",
                                       {element, LongueurMaxElement}));
      else
        element.resize(static_cast<size_t>(LongueurMaxElement));
    }
  // Done after the cutting, so that elements cut to nothing go as well, and before the exception,
  // so `Elements` is already free of blanks when it is raised.
  std::erase_if(Elements, [](const std::string& e) { return e.empty(); });
  if (lignes.empty()) return;
  std::string message;
  for (size_t i = 0; i < lignes.size(); ++i) message += (i > 0 ? FinLigneImport : "") + lignes[i];
  throw EExceptionImportStatut(1, message);
}

// --- Real number ---

void TChampStringDouble::Importer(const std::string& valeur, uint8_t) {
  // The mode is ignored: unreadable text raises in any mode, with `Valeur` set to `Defaut`
  // beforehand.
  const char separateur = SeparateurDecimalImport();
  if (LireReel(valeur, Valeur, separateur)) return;
  // A second attempt with "." and "," swapped, no global setting touched.
  const char autre = separateur == ',' ? '.' : separateur == '.' ? ',' : separateur;
  if (LireReel(valeur, Valeur, autre)) return;
  Valeur = Defaut;
  throw EConvertError(FormaterTexte("'%s' n'est pas une valeur en virgule flottante correcte", {valeur}));
}

// Writes with the separator that `Importer` tries first.
void TChampStringDouble::Exporter(std::string& texte) const { texte = TexteReelGeneral(Valeur, SeparateurDecimalImport()); }

// --- Date ---

void TChampStringDate::Importer(const std::string& valeur, uint8_t mode) {
  const std::string texte = SupprimerEspacesImport(valeur);
  if (texte.empty()) {
    if (EstObligatoireEnChaine())
      throw EExceptionImportExportChaineObligatoireVide(4, "Le champ obligatoire \"%s\" est vide", {Libelle});
    // An optional field takes its default in any mode; an `Obligatoire` one only in mode 1.
    if (mode == 1 || !Obligatoire) {
      Valeur = Defaut;
      return;
    }
    throw EExceptionImportExportChaineVide(3, "Le champ %s est vide et sera remplac\xE9 par la valeur par d\xE9" "faut",
                                           {Libelle});
  }
  TDateTime date = 0;
  if (!LireDateCourte(texte, date)) {
    if (mode == 0)
      throw EExceptionImportExportFormatDate(3, "Le format de date est incorrect.%sExemple correct : %s",
                                             {std::string(FinLigneImport), DateCourteVersTexte(DateDuJourImport())});
    Valeur = Defaut;
    return;
  }
  // -1 stands for no bound, and the bounds themselves are accepted. `Valeur` is assigned only
  // after both tests, so in mode 0 a refused date leaves the previous one in place.
  const bool avantMinimum = Minimum != -1 && date < Minimum;
  const bool apresMaximum = Maximum != -1 && date > Maximum;
  if (!avantMinimum && !apresMaximum) {
    Valeur = date;
    return;
  }
  if (mode != 0) {
    Valeur = Defaut;
    return;
  }
  // At least one bound is set here, since the date broke one; the last branch below therefore
  // means that only `Maximum` is.
  std::string message = std::string("La valeur est hors bornes.") + FinLigneImport;
  if (Minimum != -1 && Maximum != -1)
    message += FormaterTexte("Elle doit \xEAtre sup\xE9rieure ou \xE9gale \xE0 %s et inf\xE9rieure ou \xE9gale \xE0 %s.",
                             {DateCourteVersTexte(Minimum), DateCourteVersTexte(Maximum)});
  else if (Minimum != -1)
    message += FormaterTexte("Elle doit \xEAtre sup\xE9rieure ou \xE9gale \xE0 %s.", {DateCourteVersTexte(Minimum)});
  else
    message += FormaterTexte("Elle doit \xEAtre inf\xE9rieure ou \xE9gale \xE0 %s.", {DateCourteVersTexte(Maximum)});
  throw EExceptionImportExportHorsBornes(3, message);
}

void TChampStringDate::Exporter(std::string& texte) const { texte = DateCourteVersTexte(Valeur); }

}  // namespace korvale
