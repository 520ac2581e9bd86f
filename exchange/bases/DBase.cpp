/*
 * Reads and writes dBase tables through a TFichierDBase, which holds the header, the field
 * descriptors and a buffer for one record. Reading checks the header against the file's size, then
 * loads each record into the buffer and calls back; the typed readers take fields from that buffer
 * by name. Writing needs InitialiserDBase, then AjouterChampDBase for each field, then
 * EcrireFichierDBase, whose callback fills the buffer through the typed writers. Field text goes
 * through AccederChampDBase in both directions. The reporting mode and the last message shown are
 * global to the process and shared by all contexts.
 */
#include "exchange/bases/DBase.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "domain/structure/KorMatiereReference.h"
#include "foundation/objects/ExceptionsExecution.h"
#include "foundation/system/BCFile.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/FormatTexte.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"
#include "foundation/values/TexteNombre.h"
#include "platform/AffichageMessage.h"

namespace korvale {

namespace {

// Until the mode is changed, missing fields and type mismatches met while reading are passed over
// silently, and the value read is empty, zero or false.
TModeSignalementDBase g_modeSignalementDBase = TModeSignalementDBase::msIgnorer;
// Cleared at the start of each reading, so the same problem is shown again for the next file.
std::string g_dernierMessageDBase;

// Copied unchanged into each new header, so its content does not depend on the day of writing.
constexpr uint8_t kDateFixeDBase[3] = {0x5F, 0x04, 0x1C};
// The name area is 11 bytes; stopping at 10 leaves room for the NUL that AnalyserEnteteDBase
// requires.
constexpr size_t kLongueurNomChampDBase = 10;
// The header stores its own length and the record's length on 16 bits.
constexpr size_t kLongueurMaximaleDBase = 65535;

void AfficherErreurDBase(const std::string& message) {
  AfficherMessage(true, message, "", kmAlerte, bmOk);
}

std::string MessageDBase(const char* cle, const char* defaut, const TArgsFormat& args) {
  return TraduireFormat(cle, defaut, args);
}

std::string MessageOuvertureDBase(const std::string& nomFichier) {
  return MessageDBase("DBaseImpossibleDOuvrirLeFichier_S", "Impossible d'ouvrir le fichier %s", {nomFichier});
}

EDBError ErreurCreationDBase(const std::string& nomFichier) {
  // The literal is split after \xE9 because the "e" that follows is a hexadecimal digit and would
  // be taken into the escape.
  return EDBError(MessageDBase("DBaseErreurCreation_S", "Impossible de cr\xE9" "er le fichier %s", {nomFichier}));
}

// The text of a type mismatch: the kind's key, a line break, then the file and the field.
std::string MessageTypeDBase(const char* cleGenre, const char* defautGenre, const TFichierDBase& contexte,
                             const std::string& nomChamp) {
  return TraduireCleOuDefaut(cleGenre, defautGenre) + "\r\n" +
         MessageDBase("DBaseNomFichierNomDuChamp_SS", "Fichier : %s, champ : %s", {contexte.NomFichier, nomChamp});
}

struct TGenreConversionDBase {
  const char* cle;
  const char* defaut;
};
constexpr TGenreConversionDBase kConversionEnChaine{"DBaseErreurConversionEnChaine",
                                                    "Le champ n'est pas de type caract\xE8re"};
constexpr TGenreConversionDBase kConversionEnNombre{"DBaseErreurConversionEnNombre",
                                                    "Le champ n'est pas de type num\xE9rique"};
constexpr TGenreConversionDBase kConversionEnDate{"DBaseErreurConversionEnDate", "Le champ n'est pas de type date"};
constexpr TGenreConversionDBase kConversionEnDateHeure{"DBaseErreurConversionEnDateHeure",
                                                       "Le champ n'est pas de type date et heure"};
constexpr TGenreConversionDBase kConversionEnBooleen{"DBaseErreurConversionEnBouleen",
                                                     "Le champ n'est pas de type logique"};

void SignalerErreurDBase(const std::string& message) {
  // Only the last message is remembered: the messages A, A, B, A display A, B, A.
  if (g_modeSignalementDBase != TModeSignalementDBase::msAfficherUneFois || message == g_dernierMessageDBase) return;
  g_dernierMessageDBase = message;
  AfficherErreurDBase(message);
}

// Converts single-byte texts between Windows-1252 and the OEM code page, byte for byte (a
// character the other page lacks becomes "?"), so that a field keeps its width.
std::string VersOEM(const std::string& texte) {
  return WideVersPageDeCode(PageDeCodeVersWide(texte, kPageDeCodeAnsi), kPageDeCodeOEMDBase);
}
std::string DepuisOEM(const std::string& texte) {
  return WideVersPageDeCode(PageDeCodeVersWide(texte, kPageDeCodeOEMDBase), kPageDeCodeAnsi);
}

// Leading and trailing blanks and control characters removed.
std::string RognerDBase(const std::string& texte) {
  // The casts to uint8_t keep accented letters: where char is signed, bytes from 0x80 up would be
  // negative and be trimmed as blanks.
  size_t debut = 0, fin = texte.size();
  while (debut < fin && static_cast<uint8_t>(texte[debut]) <= 0x20) ++debut;
  while (fin > debut && static_cast<uint8_t>(texte[fin - 1]) <= 0x20) --fin;
  return texte.substr(debut, fin - debut);
}

// Names are compared exactly, case included, and the first of two equal names wins. The number
// counts from 1, with 0 for a missing field.
const TChampDBase* TrouverChampDBase(const TFichierDBase& contexte, const std::string& nomChamp, int32_t& numero) {
  for (size_t i = 0; i < contexte.Champs.size(); ++i)
    if (contexte.Champs[i].Nom() == nomChamp) {
      numero = static_cast<int32_t>(i + 1);
      return &contexte.Champs[i];
    }
  numero = 0;
  return nullptr;
}

// Gets (reading) or puts (writing) the text of a field; answers the field, none when missing
// (reported, nothing read or written).
const TChampDBase* AccederChampDBase(TFichierDBase& contexte, const std::string& nomChamp, bool ecriture,
                                     std::string& texte, bool oem) {
  // Emptied first, so a missing field reads as an empty text whatever the caller passed in.
  if (!ecriture) texte.clear();
  int32_t numero = 0;
  const TChampDBase* champ = TrouverChampDBase(contexte, nomChamp, numero);
  if (!champ) {
    SignalerErreurDBase(MessageDBase("DBaseChampManquant_SS", "Le champ %s est absent du fichier %s",
                                     {nomChamp, contexte.NomFichier}));
    return nullptr;
  }
  const size_t longueur = champ->Longueur();
  if (ecriture) {
    std::string valeur = texte;
    // Blanks are added before the cut because resizing straight to the width would pad with NULs.
    // "AB" in a field of 5 becomes "AB" and three blanks; a longer text loses its end.
    if (valeur.size() < 255) valeur.resize(255, ' ');
    valeur.resize(longueur);
    if (oem) valeur = VersOEM(valeur);
    std::memcpy(contexte.Tampon.data() + champ->Offset, valeur.data(), longueur);
  } else {
    std::string valeur(reinterpret_cast<const char*>(contexte.Tampon.data()) + champ->Offset, longueur);
    // A NUL inside the field ends the value, so whatever follows it is dropped before conversion.
    valeur.resize(std::strlen(valeur.c_str()));
    if (oem) valeur = DepuisOEM(valeur);
    // Trimming also removes the blanks placed before right-aligned numbers.
    texte = RognerDBase(valeur);
  }
  return champ;
}

int32_t EntierDateDBase(const std::string& texte, size_t debut, size_t longueur) {
  // Asking substr for a start beyond the end would throw std::out_of_range; a short text gives an
  // empty part here instead.
  const std::string partie = debut < texte.size() ? texte.substr(debut, longueur) : std::string();
  int32_t valeur = 0;
  if (!LireEntier32(partie, valeur))
    throw EConvertError("'" + partie + "' n'est pas une valeur enti\xE8re correcte");
  return valeur;
}

// "yyyymmdd" and, with the time, "hhnnsszzz" after it; an empty text gives 0.
TDateTime LireDateDBase(const std::string& texte, bool avecHeure) {
  if (texte.empty()) return 0;
  // "20240315143005250" splits into 2024, 03, 15 and, with the time, 14, 30, 05 and 250
  // milliseconds.
  TDateTime date = EncoderDate(EntierDateDBase(texte, 0, 4), EntierDateDBase(texte, 4, 2), EntierDateDBase(texte, 6, 2));
  if (avecHeure)
    date += EncoderHeure(EntierDateDBase(texte, 8, 2), EntierDateDBase(texte, 10, 2), EntierDateDBase(texte, 12, 2),
                         EntierDateDBase(texte, 14, 3));
  return date;
}

std::string EcrireDateDBase(TDateTime valeur, bool avecHeure) {
  // Zero stands for no date: it is written as blanks, which LireDateDBase turns back into 0.
  if (valeur <= 0) return {};
  const TDateDecodee d = DecoderDate(valeur);
  char texte[32];
  std::snprintf(texte, sizeof texte, "%04d%02d%02d", static_cast<int>(d.Annee), static_cast<int>(d.Mois),
                static_cast<int>(d.Jour));
  std::string resultat = texte;
  if (avecHeure) {
    const THeureDecodee h = DecoderHeure(valeur);
    std::snprintf(texte, sizeof texte, "%02d%02d%02d%03d", static_cast<int>(h.Heure), static_cast<int>(h.Minute),
                  static_cast<int>(h.Seconde), static_cast<int>(h.Milliseconde));
    resultat += texte;
  }
  return resultat;
}

// Fixed notation with "." and `decimales` decimals, the value first rounded to 15 significant
// digits as the run time's fixed format does.
std::string TexteNombreDBase(double valeur, uint8_t decimales) {
  char texte[400];
  if (std::isfinite(valeur) && valeur != 0) {
    // "%.14e" prints one digit and 14 decimals, hence 15 significant digits: 0.1 + 0.2, held as
    // 0.30000000000000004, becomes 0.3 again.
    std::snprintf(texte, sizeof texte, "%.14e", valeur);
    valeur = std::strtod(texte, nullptr);
  }
  std::snprintf(texte, sizeof texte, "%.*f", static_cast<int>(decimales), valeur);
  return texte;
}

// The field for a typed writer: missing, reported and none; of another type, EDBError.
const TChampDBase* ChampPourEcritureDBase(TFichierDBase& contexte, const std::string& nomChamp, char type,
                                          const TGenreConversionDBase& genre) {
  std::string texte;
  // The field is read only to find it and report its absence; the text is discarded. A wrong type
  // throws whatever the reporting mode, unlike in the readers.
  const TChampDBase* champ = AccederChampDBase(contexte, nomChamp, false, texte, true);
  if (champ && champ->Type() != type) throw EDBError(MessageTypeDBase(genre.cle, genre.defaut, contexte, nomChamp));
  return champ;
}

void EcrireTexteChampDBase(TFichierDBase& contexte, const std::string& nomChamp, std::string texte, bool oem) {
  AccederChampDBase(contexte, nomChamp, true, texte, oem);
}

// The text of a typed reader: the field's trimmed text, or empty with the mismatch reported
// when the field exists with another type.
bool LireTexteTypeDBase(TFichierDBase& contexte, const std::string& nomChamp, char type,
                        const TGenreConversionDBase& genre, std::string& texte) {
  // False covers both a missing field and a wrong type, and the text is empty in both cases, so
  // callers need not tell them apart.
  const TChampDBase* champ = AccederChampDBase(contexte, nomChamp, false, texte, true);
  if (!champ) return false;
  if (champ->Type() != type) {
    SignalerErreurDBase(MessageTypeDBase(genre.cle, genre.defaut, contexte, nomChamp));
    texte.clear();
    return false;
  }
  return true;
}

void LireDateTypeDBase(TFichierDBase& contexte, const std::string& nomChamp, TDateTime& valeur, bool avecHeure,
                       const TGenreConversionDBase& genre) {
  // The text is converted before the type is checked, as a file read with the wrong reader
  // still fails on a text that is not a date.
  std::string texte;
  const TChampDBase* champ = AccederChampDBase(contexte, nomChamp, false, texte, true);
  // A missing field leaves the text empty and the value 0, without a conversion error.
  valeur = LireDateDBase(texte, avecHeure);
  if (champ && champ->Type() != 'D') {
    SignalerErreurDBase(MessageTypeDBase(genre.cle, genre.defaut, contexte, nomChamp));
    valeur = 0;
  }
}

void EcrireDateTypeDBase(TFichierDBase& contexte, const std::string& nomChamp, TDateTime valeur, bool avecHeure,
                         const TGenreConversionDBase& genre) {
  // The date takes 8 characters and 17 with the time; a narrower field would keep only the
  // beginning, since texts are cut to the width.
  if (ChampPourEcritureDBase(contexte, nomChamp, 'D', genre))
    EcrireTexteChampDBase(contexte, nomChamp, EcrireDateDBase(valeur, avecHeure), true);
}

char LettreTypeDBase(TTypeChampDBase type) {
  // Indexed by the enumeration's value, so the letters must stay in its order; a value past
  // tcNumerique is treated as text.
  static constexpr char kLettres[] = {'D', 'L', 'M', 'C', 'N'};
  return type <= tcNumerique ? kLettres[type] : 'C';
}

// The file's size, or -1 when it cannot be known.
int64_t TailleFluxDBase(std::istream& flux) {
  flux.seekg(0, std::ios::end);
  const auto fin = flux.tellg();
  // Back to the start, because the header is read from the current position.
  flux.seekg(0, std::ios::beg);
  return fin < 0 ? -1 : static_cast<int64_t>(fin);
}

// A partial read counts as a failure, even though the destination has then been partly
// overwritten.
bool LireOctetsDBase(std::istream& flux, void* destination, size_t taille) {
  flux.read(static_cast<char*>(destination), static_cast<std::streamsize>(taille));
  return flux.gcount() == static_cast<std::streamsize>(taille);
}

// False when the record area ends before the last record the header announces.
bool ParcourirArticlesDBase(TFichierDBase& contexte, const TRappelArticleDBase& rappel) {
  if (!contexte.Lecture) return false;
  std::istream& flux = *contexte.Lecture;
  // A previous short read leaves the failure flag set, and seekg does nothing while it is.
  flux.clear();
  // The start comes from the header's length, not from the end of the descriptors, so extra header
  // bytes are skipped.
  flux.seekg(contexte.LongueurEntete());
  contexte.NumeroArticle = 0;
  bool arreter = false;
  const uint32_t nombre = contexte.NombreArticles();
  while (!arreter && contexte.NumeroArticle < nombre) {
    ++contexte.NumeroArticle;
    // The size was checked when the header was read; a file cut since then ends the reading.
    if (!LireOctetsDBase(flux, contexte.Tampon.data(), contexte.Tampon.size())) return false;
    // A live record begins with a blank (0x20) and a deleted one with "*" (0x2A). A deleted record
    // is not handed to the callback but still counts in NumeroArticle.
    if (contexte.Tampon[0] < 0x2A) arreter = rappel && rappel(contexte);
  }
  // Stopping at the callback's request is a success too, not a truncated reading.
  return true;
}

// The one path shared by files and data in memory. The context is released before any message or
// rethrow, so no stream stays open while a message is displayed.
bool LireFluxDBase(std::unique_ptr<std::istream> flux, const std::string& nomFichier,
                   const TRappelArticleDBase& rappel) {
  TFichierDBase contexte;
  g_dernierMessageDBase.clear();
  int64_t taille = flux && *flux ? TailleFluxDBase(*flux) : -1;
  if (taille < 0 || !AnalyserEnteteDBase(std::move(flux), static_cast<uint64_t>(taille), nomFichier, contexte)) {
    AfficherErreurDBase(MessageOuvertureDBase(nomFichier));
    return false;
  }
  bool entier = false;
  try {
    entier = ParcourirArticlesDBase(contexte, rappel);
  } catch (const EDBError& e) {
    LibererDBase(contexte);
    AfficherErreurDBase(e.Message());
    return false;
  } catch (const EConvertError&) {
    LibererDBase(contexte);
    AfficherErreurDBase(MessageDBase("DBaseErreurConversionDonnees",
                                     "Erreur de conversion des donn\xE9" "es du fichier %s", {nomFichier}));
    throw;
  } catch (...) {
    LibererDBase(contexte);
    throw;
  }
  LibererDBase(contexte);
  // The callback may already have received records when this message appears; false does not mean
  // that nothing was read.
  if (!entier) AfficherErreurDBase(MessageOuvertureDBase(nomFichier));
  return entier;
}

}  // namespace

TModeSignalementDBase DonnerModeSignalementDBase() { return g_modeSignalementDBase; }
void DefinirModeSignalementDBase(TModeSignalementDBase mode) { g_modeSignalementDBase = mode; }

std::string TChampDBase::Nom() const {
  const auto* debut = reinterpret_cast<const char*>(Descripteur.data());
  // The search for the NUL is limited to the 11 bytes of the name, so it cannot run into the type
  // letter.
  return std::string(debut, strnlen(debut, 11));
}

// Header numbers are little-endian whatever the machine: record count at byte 4, header length at
// 8, record length at 10.
uint32_t TFichierDBase::NombreArticles() const { return octets_le::LireU32(Entete.data() + 4); }
uint16_t TFichierDBase::LongueurEntete() const { return octets_le::LireU16(Entete.data() + 8); }
uint16_t TFichierDBase::LongueurArticle() const { return octets_le::LireU16(Entete.data() + 10); }

bool AnalyserEnteteDBase(std::unique_ptr<std::istream> flux, uint64_t tailleFlux, const std::string& nomFichier,
                         TFichierDBase& contexte) {
  // Each failure below also empties the context, so the caller finds either a complete description
  // or nothing. The stream is owned by the parameter and closes with it unless it reaches Lecture.
  LibererDBase(contexte);
  if (!flux) return false;
  contexte.NomFichier = nomFichier;
  if (!LireOctetsDBase(*flux, contexte.Entete.data(), kTailleEnteteDBase)) return LibererDBase(contexte), false;
  const uint64_t longueurEntete = contexte.LongueurEntete();
  const uint64_t longueurArticle = contexte.LongueurArticle();
  // The header, then every record the count announces, must lie inside the file.
  if (longueurArticle < 1 || longueurEntete < kTailleEnteteDBase || longueurEntete > tailleFlux ||
      longueurEntete + uint64_t{contexte.NombreArticles()} * longueurArticle > tailleFlux)
    return LibererDBase(contexte), false;
  contexte.Tampon.assign(longueurArticle, 0);
  // The descriptors follow from the lengths: each must be inside the header, carry a name
  // ended by a NUL, a length of at least 1, and end inside the record.
  uint64_t offset = 1;
  // The record length, not the terminator, decides how many fields there are. For a record of 11
  // bytes with fields of 4 and 6, the offsets go 1, 5, then 11, which ends the loop; byte 0 is the
  // deletion mark.
  while (offset < longueurArticle) {
    TChampDBase champ;
    champ.Offset = static_cast<uint16_t>(offset);
    const uint64_t finDescripteur = kTailleEnteteDBase + (contexte.Champs.size() + 1) * kTailleDescripteurDBase;
    if (finDescripteur > longueurEntete || !LireOctetsDBase(*flux, champ.Descripteur.data(), kTailleDescripteurDBase) ||
        std::memchr(champ.Descripteur.data(), 0, 11) == nullptr || champ.Longueur() == 0 ||
        offset + champ.Longueur() > longueurArticle)
      return LibererDBase(contexte), false;
    offset += champ.Longueur();
    contexte.Champs.push_back(champ);
  }
  // The terminator, kept but not checked (other writers put one byte only).
  const uint64_t finDescripteurs = kTailleEnteteDBase + contexte.Champs.size() * kTailleDescripteurDBase;
  // The checks above keep the descriptors inside the header, so the subtraction cannot wrap; the
  // result is 0, 1 or 2 bytes.
  const size_t terminateur = static_cast<size_t>(std::min<uint64_t>(2, longueurEntete - finDescripteurs));
  if (!LireOctetsDBase(*flux, contexte.Terminateur.data(), terminateur)) return LibererDBase(contexte), false;
  flux->clear();
  flux->seekg(static_cast<std::streamoff>(longueurEntete));
  // The stream is handed over last, so a context with Lecture set has passed all the checks.
  contexte.Lecture = std::move(flux);
  return true;
}

bool LireFichierDBase(const std::string& nomFichier, const TRappelArticleDBase& rappel) {
  auto flux = std::make_unique<std::ifstream>(nomFichier, std::ios::binary);
  std::error_code erreur;
  // On Linux a directory can be opened as a stream, hence the separate test for a regular file.
  if (!*flux || !std::filesystem::is_regular_file(nomFichier, erreur)) {
    g_dernierMessageDBase.clear();
    AfficherErreurDBase(MessageOuvertureDBase(nomFichier));
    return false;
  }
  return LireFluxDBase(std::move(flux), nomFichier, rappel);
}

// The name serves only in messages and in the context; no file is opened.
bool LireDonneesDBase(std::string donnees, const std::string& nomFichier, const TRappelArticleDBase& rappel) {
  return LireFluxDBase(std::make_unique<std::istringstream>(std::move(donnees)), nomFichier, rappel);
}

// Unlike the readers, reports nothing when the field is missing, so it suits optional fields.
bool ExisteChampDBase(const TFichierDBase& contexte, const std::string& nomChamp) {
  int32_t numero = 0;
  return TrouverChampDBase(contexte, nomChamp, numero) != nullptr;
}

void LireChampDBaseEnChaine(TFichierDBase& contexte, const std::string& nomChamp, std::string& texte, bool oem) {
  const TChampDBase* champ = AccederChampDBase(contexte, nomChamp, false, texte, oem);
  // The text is already filled when the type is checked, so a mismatch must empty it again.
  if (champ && champ->Type() != 'C') {
    SignalerErreurDBase(MessageTypeDBase(kConversionEnChaine.cle, kConversionEnChaine.defaut, contexte, nomChamp));
    texte.clear();
  }
}

void LireChampDBaseEnNombre(TFichierDBase& contexte, const std::string& nomChamp, double& valeur) {
  valeur = 0;
  std::string texte;
  // A blank field gives 0 without an error; only a text that is present and is not a number
  // throws.
  if (!LireTexteTypeDBase(contexte, nomChamp, 'N', kConversionEnNombre, texte) || texte.empty()) return;
  // "nan" and "inf" are no dBase numbers: refused as any other text that is not one.
  if (!LireReel(texte, valeur, '.') || !std::isfinite(valeur)) {
    valeur = 0;
    throw EConvertError("'" + texte + "' n'est pas une valeur num\xE9rique correcte");
  }
}

void LireChampDBaseEnDate(TFichierDBase& contexte, const std::string& nomChamp, TDateTime& valeur) {
  LireDateTypeDBase(contexte, nomChamp, valeur, false, kConversionEnDate);
}

void LireChampDBaseEnDateHeure(TFichierDBase& contexte, const std::string& nomChamp, TDateTime& valeur) {
  LireDateTypeDBase(contexte, nomChamp, valeur, true, kConversionEnDateHeure);
}

void LireChampDBaseEnBooleen(TFichierDBase& contexte, const std::string& nomChamp, bool& valeur) {
  std::string texte;
  // The empty test is needed because strchr also finds the final NUL, which would make an empty
  // field true. The literal is split so that the "1" is not taken into the hexadecimal escape. A
  // lower-case "t" gives false.
  valeur = LireTexteTypeDBase(contexte, nomChamp, 'L', kConversionEnBooleen, texte) && !texte.empty() &&
           std::strchr("\x01" "1TV", texte[0]) != nullptr;
}

// Starts a table without fields: the header length of 34 is 32 bytes plus the two of the
// terminator, and the record length of 1 is the deletion mark. AjouterChampDBase grows both.
void InitialiserDBase(const std::string& nomFichier, TFichierDBase& contexte) {
  LibererDBase(contexte);
  contexte.NomFichier = nomFichier;
  contexte.Entete[0] = 0x03;
  std::memcpy(contexte.Entete.data() + 1, kDateFixeDBase, 3);
  octets_le::EcrireU16(contexte.Entete.data() + 8, 34);
  octets_le::EcrireU16(contexte.Entete.data() + 10, 1);
  contexte.Terminateur = {0x0D, 0x00};
  contexte.Tampon.assign(1, 0);
}

uint8_t AjouterChampDBase(const std::string& nom, TTypeChampDBase type, uint8_t longueur, uint8_t decimales,
                          TFichierDBase& contexte) {
  // Computed in size_t because a 16-bit sum could wrap and pass the test. The test precedes every
  // change, so a refused field leaves the context as it was.
  const size_t longueurArticle = size_t{contexte.LongueurArticle()} + longueur;
  const size_t longueurEntete = size_t{contexte.LongueurEntete()} + kTailleDescripteurDBase;
  if (longueurArticle > kLongueurMaximaleDBase || longueurEntete > kLongueurMaximaleDBase)
    throw EDBError(MessageDBase("DBaseArticleTropLong_S",
                                "Le fichier %s d\xE9passe la taille d'article ou d'en-t\xEAte d'un fichier dBase",
                                {contexte.NomFichier}));
  TChampDBase champ;
  // The field starts where the record ended so far: the first at 1 and, if it is 10 wide, the next
  // at 11.
  champ.Offset = contexte.LongueurArticle();
  // A longer name is cut, and the field is then found only under its shortened name.
  std::memcpy(champ.Descripteur.data(), nom.data(), std::min(nom.size(), kLongueurNomChampDBase));
  champ.Descripteur[11] = static_cast<uint8_t>(LettreTypeDBase(type));
  champ.Descripteur[16] = longueur;
  champ.Descripteur[17] = decimales;
  contexte.Champs.push_back(champ);
  octets_le::EcrireU16(contexte.Entete.data() + 8, static_cast<uint16_t>(longueurEntete));
  octets_le::EcrireU16(contexte.Entete.data() + 10, static_cast<uint16_t>(longueurArticle));
  // The buffer must follow the record length, since the writers copy to the field's offset without
  // a further check.
  contexte.Tampon.resize(longueurArticle, 0);
  return longueur;
}

void EcrireFichierDBase(TFichierDBase& contexte, const TProcedureDBase& avant, const TRappelArticleDBase& remplir,
                        const TProcedureDBase& apres) {
  namespace fs = std::filesystem;
  // Copied because the callbacks receive a context they can modify, while the file names must not
  // change on the way.
  const std::string nom = contexte.NomFichier;
  // Placed beside the target so that the final rename stays within one file system; the process
  // number keeps two processes apart.
  const std::string temporaire = nom + ".tmp" + std::to_string(::getpid());
  std::ofstream sortie(temporaire, std::ios::binary | std::ios::trunc);
  if (!sortie)
    throw ErreurCreationDBase(nom);
  std::error_code erreur;
  auto ecrire = [&](const void* octets, size_t taille) {
    sortie.write(static_cast<const char*>(octets), static_cast<std::streamsize>(taille));
  };
  try {
    // The count is not known yet: the header goes out with 0 and is written again once the records
    // are counted.
    octets_le::EcrireU32(contexte.Entete.data() + 4, 0);
    ecrire(contexte.Entete.data(), kTailleEnteteDBase);
    for (const TChampDBase& champ : contexte.Champs) ecrire(champ.Descripteur.data(), kTailleDescripteurDBase);
    ecrire(contexte.Terminateur.data(), contexte.Terminateur.size());
    if (avant) avant(contexte);
    contexte.NumeroArticle = 0;
    uint32_t nombre = 0;
    for (;;) {
      ++contexte.NumeroArticle;
      // Blanks make the record live and the fields the callback leaves alone empty; nothing
      // remains from the previous record.
      std::fill(contexte.Tampon.begin(), contexte.Tampon.end(), ' ');
      // True means there is no further record, and the current buffer is not written. For three
      // records the callback runs four times and the count is 3.
      if (!remplir || remplir(contexte)) break;
      ++nombre;
      ecrire(contexte.Tampon.data(), contexte.Tampon.size());
    }
    // The end-of-file byte that closes a dBase table, not included in the count.
    const uint8_t fin = 0x1A;
    ecrire(&fin, 1);
    octets_le::EcrireU32(contexte.Entete.data() + 4, nombre);
    sortie.seekp(0);
    ecrire(contexte.Entete.data(), kTailleEnteteDBase);
    sortie.flush();
    // A failed write leaves the stream in error, so this one test after the flush covers all the
    // writes above.
    if (!sortie) throw ErreurCreationDBase(nom);
    sortie.close();
    // On the disk before it takes the name.
    const int descripteur = ::open(temporaire.c_str(), O_RDONLY);
    const bool surDisque = descripteur >= 0 && ::fsync(descripteur) == 0;
    if (descripteur >= 0) ::close(descripteur);
    if (!surDisque) throw ErreurCreationDBase(nom);
  } catch (...) {
    // Closed before removal; the file under the final name has not been touched at this point.
    sortie.close();
    fs::remove(temporaire, erreur);
    throw;
  }
  // The previous file becomes the ".BAK" one (failures of this backup are ignored), kept under
  // its own name until the new file replaces it in one rename.
  if (fs::exists(nom, erreur)) {
    const std::string sauvegarde = fs::path(nom).replace_extension(".BAK").string();
    // The old backup goes first, as link fails when its target name exists.
    fs::remove(sauvegarde, erreur);
    // A hard link gives the old content a second name without moving it; the copy serves file
    // systems that refuse links.
    if (::link(nom.c_str(), sauvegarde.c_str()) != 0) fs::copy_file(nom, sauvegarde, erreur);
  }
  // On POSIX the rename replaces the target atomically, so a reader sees the old file or the new
  // one in full.
  fs::rename(temporaire, nom, erreur);
  if (erreur) {
    fs::remove(temporaire, erreur);
    throw ErreurCreationDBase(nom);
  }
  TFile::SynchroniserDossierDe(nom);
  // Runs with the new file already in place; an exception thrown here does not undo the writing.
  if (apres) apres(contexte);
}

// A text wider than the field is cut without notice, whereas a number too wide is refused.
void EcrireChampDBaseEnChaine(TFichierDBase& contexte, const std::string& nomChamp, const std::string& texte,
                              bool oem) {
  if (ChampPourEcritureDBase(contexte, nomChamp, 'C', kConversionEnChaine))
    EcrireTexteChampDBase(contexte, nomChamp, texte, oem);
}

void EcrireChampDBaseEnNombre(TFichierDBase& contexte, const std::string& nomChamp, double valeur) {
  const TChampDBase* champ = ChampPourEcritureDBase(contexte, nomChamp, 'N', kConversionEnNombre);
  if (!champ) return;
  // No reader could take "nan" or "inf" back as a number.
  if (!std::isfinite(valeur))
    throw EDBError(MessageDBase("DBaseValeurNonFinie_SS", "Le champ %s du fichier %s ne peut recevoir une valeur non finie",
                                {nomChamp, contexte.NomFichier}));
  std::string texte = TexteNombreDBase(valeur, champ->Decimales());
  // A value cut to the field's width would be read back as another number.
  if (texte.size() > champ->Longueur())
    throw EDBError(MessageDBase("DBaseValeurTropLongue_SS", "La valeur %s ne tient pas dans le champ %s du fichier %s",
                                {texte, nomChamp, contexte.NomFichier}));
  // Right-aligned: 12.5 with 2 decimals in a field of 8 becomes three blanks and "12.50". The
  // width test above keeps the subtraction from wrapping.
  texte.insert(0, champ->Longueur() - texte.size(), ' ');
  EcrireTexteChampDBase(contexte, nomChamp, texte, true);
}

void EcrireChampDBaseEnDate(TFichierDBase& contexte, const std::string& nomChamp, TDateTime valeur) {
  EcrireDateTypeDBase(contexte, nomChamp, valeur, false, kConversionEnDate);
}

void EcrireChampDBaseEnDateHeure(TFichierDBase& contexte, const std::string& nomChamp, TDateTime valeur) {
  EcrireDateTypeDBase(contexte, nomChamp, valeur, true, kConversionEnDateHeure);
}

// Assigning an empty context also destroys the stream it owned, which closes the file.
void LibererDBase(TFichierDBase& contexte) { contexte = TFichierDBase{}; }

void InitialiserLecteurMatieresGEP() {
  CrochetsMatiereReference().LireFichierGEP.Installer(
      "DBase", [](const std::string& chemin, const TLigneMatiereGEP& ligne) {
        // The capture by reference holds because the whole file is read before the call returns. A
        // missing column passes an empty text to the receiver.
        LireFichierDBase(chemin, [&ligne](TFichierDBase& contexte) {
          std::string code, libelleCourt;
          LireChampDBaseEnChaine(contexte, "MAT", code, true);
          LireChampDBaseEnChaine(contexte, "COURT", libelleCourt, true);
          ligne(code, libelleCourt);
          // False asks for the next record, so each live record is passed on.
          return false;
        });
      });
}

}  // namespace korvale
