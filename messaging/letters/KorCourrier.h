#pragma once
// Letter documents: the text of a letter type, or a letter sent and archived. A file is a
// 400-byte header followed by the letter's RTF, merge fields written between « and » (0xAB,
// 0xBB). `TKorCourrier` reads every version of the file (1 to 9), writes version 9, inserts the
// recipient's address block and names new files.
//
// Folders (`DefinirRacineCourriers`, the server's data folder; the program's folder by default):
// "Courrier/" the letter types' documents (".COU"), "Originaux/" the documents as delivered (same
// names), "Archive/" the letters kept (".ACO", ".ACP", ".ACR", ".ACM", ".ACN", ".ACI"). A name's
// folder follows its last three characters.
//
// Invariants:
//   1. A document name is a bare file name (no folder, not "." or "..", no character a Windows
//      name refuses) ending with one of the seven extensions, whatever its case: every load,
//      save, send, store and deletion refuses anything else, so a name never leaves its folder.
//   2. A save never destroys the previous file before the new one is whole (a temporary file in
//      the same folder, renamed over it); a failure is reported as false.
//   3. A new letter name is the letter type's name (characters a file name refuses replaced by
//      '_'), then "-1" ... "-99"; when all are taken there is no name (empty) and the save fails,
//      rather than overwriting another letter's document.
//   4. Rewriting the header of a stored file (`EnregistrerEntete`) leaves its text as it is; in a
//      file of an older version only the fields that every version shares (text to the second
//      date) are rewritten, so its own layout stays readable.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/values/TexteCourt.h"
#include "messaging/letters/TexteRiche.h"

namespace korvale {

#pragma pack(push, 1)
// The header of version 9; the fields without a role here are kept as read.
struct TEnteteCourrier {
  int32_t Version;
  int32_t MarqueAdresse;  // 1 once written; 0 or less: the address fields are replaced once on reading
  TTexteCourt<255> Texte;
  int32_t Valeur;
  TTexteCourt<25> NomEleve;
  TTexteCourt<25> PrenomEleve;
  double DateNaissance;
  double Date2;
  TTexteCourt<24> NomLettreType;
  uint8_t Categorie;
  int32_t Option;
  uint8_t Octet366;
  uint8_t Bascule;
  uint8_t Octet368;
  uint8_t Libre369[3];
  int32_t Entier372;
  uint8_t Octet376;
  uint8_t Libre377[7];
  double DateDocument;
  uint8_t Modifie;  // 1 once the user edited the document
  uint8_t Libre393[7];
};
#pragma pack(pop)
static_assert(sizeof(TEnteteCourrier) == 400);
static_assert(offsetof(TEnteteCourrier, Texte) == 8 && offsetof(TEnteteCourrier, Valeur) == 264 &&
              offsetof(TEnteteCourrier, NomEleve) == 268 && offsetof(TEnteteCourrier, PrenomEleve) == 294 &&
              offsetof(TEnteteCourrier, DateNaissance) == 320 && offsetof(TEnteteCourrier, Date2) == 328 &&
              offsetof(TEnteteCourrier, NomLettreType) == 336 && offsetof(TEnteteCourrier, Categorie) == 361 &&
              offsetof(TEnteteCourrier, Option) == 362 && offsetof(TEnteteCourrier, Bascule) == 367 &&
              offsetof(TEnteteCourrier, Entier372) == 372 && offsetof(TEnteteCourrier, Octet376) == 376 &&
              offsetof(TEnteteCourrier, DateDocument) == 384 && offsetof(TEnteteCourrier, Modifie) == 392);

inline constexpr uint32_t TAILLE_ENTETE_COURRIER = sizeof(TEnteteCourrier);
inline constexpr int32_t VERSION_COURRIER = 9;

// --- Folders and names ---
// The folder holding the three letter folders (with a final '/'), and that holder.
void DefinirRacineCourriers(const std::string& racine);
std::string DonnerRacineCourriers();
std::string DonnerDossierLettres();    // "Courrier/"
std::string DonnerDossierOriginaux();  // "Originaux/"
std::string DonnerDossierArchives();   // "Archive/"
// "ACO", "ACP", "ACR", "ACM", "ACN" or "ACI" as the name's last three characters, any case.
bool EstNomArchiveCourrier(std::string_view nom);
// The folder of a document name: archives, else the originals when asked, else the letters.
std::string DonnerDossierFichierCourrier(std::string_view nom, bool original = false);
// The archive extension (".ACO" ...) of a letter type's category.
std::string DonnerExtensionArchiveCourrier(uint8_t categorie);
// A bare file name ending with one of `extensions` (any case).
bool EstNomFichierNuAvecExtension(std::string_view nom, std::initializer_list<std::string_view> extensions);
// A bare name with ".COU" or one of the six archive extensions.
bool EstNomFichierCourrierValide(std::string_view nom);
// A new file name: an archive one for the category's extension ("00000001.ACO" after the
// highest 8-digit name), or the letter type's name in the letters folder (short names when
// the base asks for them). Empty when no free name is left.
std::string DonnerNomFichierCourrier(bool archive, uint8_t categorie, std::string_view nomLettreType);
// The name a save or a store writes: exactly ".COU" asks for a new letter name, exactly one of
// the six archive extensions (".ACO" ...) for a new archive name; any other name is kept.
std::string DonnerNomFichierCourrierPour(const std::string& nom, uint8_t categorie, std::string_view nomLettreType);

class TKorCourrier {
 public:
  // The given editor (not owned), or an editor of its own when none is given and `creer` is set.
  explicit TKorCourrier(TTexteRiche* editeur = nullptr, bool creer = true);
  TKorCourrier(const TKorCourrier&) = delete;
  TKorCourrier& operator=(const TKorCourrier&) = delete;
  ~TKorCourrier();

  // Loads the document `nom` of its folder; false (nothing usable) on any error.
  bool Charger(const std::string& nom, bool original = false);
  // Loads a document from its bytes.
  bool ChargerContenu(std::string_view contenu);
  // Saves as version 9 under `nom`: exactly ".COU" or an archive extension makes a new name,
  // given back cut to `longueurMax`. False when the name is refused or the write failed.
  bool Enregistrer(std::string& nom, size_t longueurMax = 255);
  // Rewrites the header of the stored file `chemin` (see invariant 4); false when it cannot be
  // read or written.
  bool EnregistrerEntete(const std::string& chemin) const;
  // The recipient's address block of `categorie` inserted at the start of the text.
  void InsererBlocAdresse(uint8_t categorie);
  bool EstModifie() const;
  void AffecterOption(int32_t valeur);
  void AffecterBascule(uint8_t valeur);
  void Reformater();

  TEnteteCourrier& Entete() { return entete_; }
  const TEnteteCourrier& Entete() const { return entete_; }
  TTexteRiche* Editeur() const { return editeur_; }
  // The version word of a document's bytes (0 when too short).
  static int32_t LireVersionFichier(std::string_view contenu);

 private:
  bool LireAncienneVersion(std::string_view contenu);
  bool LireVersion7(std::string_view contenu);
  bool LireVersion8(std::string_view contenu);
  bool LireVersion9(std::string_view contenu);
  bool LireTexte(std::string_view rtf);
  void RemplacerAdresseAuto();

  TTexteRiche* editeur_;
  std::unique_ptr<TTexteRiche> editeurPropre_;
  TEnteteCourrier entete_{};
  bool enteteModifie_ = false;
};

}  // namespace korvale
