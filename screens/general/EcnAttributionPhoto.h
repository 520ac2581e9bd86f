// EcnAttributionPhoto: the window that attributes the photos of a folder to the students or the
// teachers whose name (or national number) the file names carry, and that exports the stored
// photos into a folder under names built the same way.
//
// - File-name syntax: 0 the national number (students only), 1 "name<delimiter>first names",
//   2 "first names<delimiter>name". The stems come from the store's export names, so both
//   directions agree. A student's first names are his three first names joined by spaces.
// - Attribution looks for stem + ".jpg", ".jpeg", ".gif", ".bmp" in that order, without regard to
//   case: the folder is listed once per run. GIF and BMP pictures are stored as JPEG; JPEG files
//   keep their bytes. A picture that does not decode, or holds more than
//   `PIXELS_MAX_PHOTO_IMPORTEE` pixels, is skipped; nothing is written for it.
// - A photo is stored only when its JPEG form is smaller than `TAILLE_PHOTO_REDUITE` bytes; one
//   of that size or more counts as too large.
// - A second pass, for the name syntaxes, tries the records left without a photo under the name
//   and the first word of the first name; records sharing that pair (without regard to case)
//   get nothing from it.
// - Export skips the students without information, and every person without a photo or whose
//   name is empty under the syntax; the names are reduced to bare file names in the folder.
// Texts are UTF-8 on screen, Windows-1252 in the records. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "toolkit/ui/Combos.h"
#include "ui/controls/LumPanel.h"

namespace korvale {

inline constexpr int64_t PIXELS_MAX_PHOTO_IMPORTEE = 40'000'000;

// The syntax of a run.
struct TSyntaxePhotos {
  uint8_t Genre = 0;       // 0 students, 1 teachers
  int32_t Syntaxe = 1;     // 0 national number, 1 name first, 2 first names first
  std::string Delimiteur = ".";
};

// What a run did.
struct TBilanPhotos {
  int32_t Enregistrees = 0;  // photos stored (exported)
  int32_t TropGrandes = 0;   // photos of `TAILLE_PHOTO_REDUITE` bytes or more
  std::set<uint32_t> Attribuees;  // records that received a photo in the first pass
  std::set<uint32_t> Homonymes;   // records left out of the second pass
};

// How a run reports its progress: `Interrompu` stops the remaining records, `Avancer` steps the
// gauge once per record tried. Both may be empty.
struct TSuiviPhotos {
  std::function<bool()> Interrompu;
  std::function<void()> Avancer;
};

// The files of one folder by their name upper-cased (Windows-1252).
class TDossierPhotos {
 public:
  explicit TDossierPhotos(const std::string& dossier);
  // The path of the first of stem + ".jpg", ".jpeg", ".gif", ".bmp" present; empty when none.
  // `racine` is Windows-1252.
  std::string Chercher(const std::string& racine) const;

 private:
  std::string dossier_;
  std::map<std::string, std::string> noms_;
};

// The picture of a ".jpg", ".jpeg", ".gif" or ".bmp" file as JPEG bytes (a JPEG file's own);
// none for a picture that cannot be read or decoded or is too large in pixels.
std::optional<std::vector<uint8_t>> ConvertirPhotoEnJpeg(const std::string& chemin);

// The delimiter typed in place is accepted (none of \ / : * ? " < > |; the empty one is).
bool EstDelimiteurPhotoAccepte(const std::string& delimiteur);

// The attribution of the folder's photos (both passes) and the export into a folder.
TBilanPhotos AttribuerPhotos(const std::string& dossier, const TSyntaxePhotos& syntaxe, const TSuiviPhotos& suivi = {});
TBilanPhotos ExporterPhotos(const std::string& dossier, const TSyntaxePhotos& syntaxe, const TSuiviPhotos& suivi = {});

// The result messages (UTF-8).
std::string MessageBilanAttribution(const TBilanPhotos& bilan);
std::string MessageBilanExport(const TBilanPhotos& bilan);

// The window. Opened for students (`genre` 0) or teachers (1), attribution or export; one run per
// opening. The folder chosen for an attribution stays the default of later openings during the
// run of the program (`DossierPhotosCourant`).
class TFicheAffichageAttributionPhoto : public TForm {
 public:
  TFicheAffichageAttributionPhoto(TComponent* AOwner, uint8_t genre, bool exporter);

  void ButtonSelectRepClick(TComponent* Sender);
  void ComboBoxNomenclatureChange(TComponent* Sender);
  void PanelEditDelimiteurMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void RBSyntaxeNomPrenomClick(TComponent* Sender);
  void LancerAttributionClick(TComponent* Sender);
  // A delimiter typed in place: taken when accepted, else the message; false when refused.
  bool ChangerDelimiteur(const std::string& texte);
  // The syntax chosen on screen.
  TSyntaxePhotos Syntaxe() const;
  // The run, under the wait window; answers what it did.
  TBilanPhotos Lancer();

  bool FExport;
  uint8_t FGenre;
  std::string FRepertoireExport;
  TLabel *LabelParag1, *LabelParag2, *LabelParag3, *LabelChemin;
  TRadioButton *RBSyntaxeNumeroNational, *RBSyntaxeNomPrenom;
  TComboBox* ComboBoxNomenclature;
  TLumPanel *PanelEditDelimiteur, *PanelNomenclature2;
  TButton *ButtonSelectRep, *ButtonAnnuler, *ButtonLancerAttribution;

 private:
  void AfficherTextes();
};

extern TFicheAffichageAttributionPhoto* FicheAffichageAttributionPhoto;
void AfficherAttributionPhotos(uint8_t genre, bool exporter);
// Registers the window's description (the screens' start-up).
void EnregistrerFicheAttributionPhoto();

}  // namespace korvale
