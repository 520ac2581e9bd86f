// CustomDomaine: the calendar control with which the screens show and edit a set of weeks of
// the school year (TypeDomaineHebdomadaire).
//
// - A composite on the library's panel base: a title box (with an optional count of selected
//   weeks), a month strip (TMoisDomaine), a week-number row, a periods row, a value box and the
//   week strip (TCustomPanelDomaine) (PanelDomaine.h, PeriodesDomaine.h). The control owns the
//   sets and lays its children out; the strips paint and edit the sets.
// - Week n is the n-th week counted from PremierJour. The sets hold weeks 1 to 52 only: a
//   control of more than 52 weeks (a DernierJour a year later gives 53) shows the later weeks
//   in no set, and every set access is bounds-checked.
// - The marking sets are plain members: whoever writes one repaints the control.
// - The mouse edits report through SurPreModificationDomaine / SurPostModificationDomaine; the
//   period operations ask the owner first (SurRequete..., granted when unassigned).
// Texts are UTF-8. Dates are TDateTime; PremierJour / DernierJour read and write them as
// "dd/mm/yyyy" texts (a text that is not a date raises EConvertError and changes nothing).
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/system/DateHeure.h"
#include "foundation/system/DomaineHebdomadaire.h"
#include "ui/controls/LumPanel.h"

namespace korvale {

class TCustomPanelDomaine;
class TMoisDomaine;
class TPeriodeDomaine;

enum TOptionCustomDomaine : uint8_t { Ocd_Nombres = 1, Ocd_Rect3d = 2, Ocd_Textes = 4 };
using TypeOptionCustomDomaine = uint8_t;   // set of TOptionCustomDomaine

enum class TypeModeEditionCustomDomaine : uint8_t {
  meDomaine,
  meDomaineCommeListe,
  meUneSeuleSemaine,
  mePeriode,
  meFrequence,
  meMois
};
using enum TypeModeEditionCustomDomaine;

using TCelluleMouseMoveEvent = std::function<void(TComponent* Sender, int32_t Cellule)>;
using TChaineCelluleEvent = std::function<std::string(TComponent* Sender, int32_t Cellule)>;
using TColorCellEvent = std::function<TColor(TComponent* Sender, int32_t Cellule)>;
using TColorPeriodeDomaineEvent = std::function<TColor(TComponent* Sender, int32_t ASemaine)>;
using TNomPeriodeDomaineEvent = std::function<std::string(TComponent* Sender, int32_t ASemaine)>;
using TPeriodeDomaineEvent = std::function<void(TComponent* Sender, int32_t ASemaine)>;
using TModificationPeriodeDomaineEvent =
    std::function<void(TComponent* Sender, int32_t ASemaineAvant, int32_t ASemaineApres)>;
using TSuppressionPeriodeDomaineEvent =
    std::function<void(TComponent* Sender, int32_t ASemaine, bool AAgrandirPrecedent)>;
using TRequetePeriodeDomaineEvent = std::function<bool(TComponent* Sender, int32_t ASemaine)>;

// Week w of a set, false outside 1..52.
bool SemaineDans(const TypeDomaineHebdomadaire& d, int32_t w);
// Adds or removes week w; nothing outside 1..52.
void DefinirSemaine(TypeDomaineHebdomadaire& d, int32_t w, bool present);
TypeDomaineHebdomadaire DomaineComplet();   // weeks 1..52

class TCustomDomaine : public TLumCustomPanel {
 public:
  static constexpr int32_t LongueurMaxLibelle = 15;

  explicit TCustomDomaine(TComponent* AOwner);
  ~TCustomDomaine() override;
  void Dispatch(TMessage& m) override;

  // The sets (see the header).
  TypeDomaineHebdomadaire Domaine, DomaineActif = DomaineComplet(), DomaineHachure, DomaineFond, DomaineNumerote,
                                   DomaineCroix, DomaineCroixSouple, DomaineFeries, DomaineCadenas, DomaineSurligne,
                                   DomaineLettre;
  const TypeDomaineHebdomadaire& DomainePeriodes() const { return domainePeriodes_; }
  TypeEnsembleMois DomaineMois = 0;
  // Replaces Domaine and recomputes DomaineMois; fires nothing.
  void SetDomaine(const TypeDomaineHebdomadaire& d);
  void SetDomaineActif(const TypeDomaineHebdomadaire& d);
  // Rebuilds the period markers and labels.
  void SetDomainePeriodes(const TypeDomaineHebdomadaire& d);
  // The months wholly covered by Domaine.
  void RecalculerDomaineMois();

  // Properties.
  // Alignment (the panel base's): the title's.
  bool AfficherTotal() const { return afficherTotal_; }
  void SetAfficherTotal(bool v);
  bool CellHint = false;
  std::string Caption;   // stored only
  TColor CouleurFondMois() const { return couleurFondMois_; }
  void SetCouleurFondMois(TColor c);
  TColor CouleurMoisSelection() const { return couleurMoisSelection_; }
  void SetCouleurMoisSelection(TColor c);
  TColor CouleurFond() const { return couleurFond_; }
  void SetCouleurFond(TColor c);
  TColor CouleurInerte() const { return couleurInerte_; }
  void SetCouleurInerte(TColor c);
  TColor CouleurSelection() const { return couleurSelection_; }
  void SetCouleurSelection(TColor c);
  TColor CouleurNonSelection() const { return couleurNonSelection_; }
  void SetCouleurNonSelection(TColor c);
  const std::string& Libelle() const { return libelle_; }
  void SetLibelle(const std::string& s);
  bool LibelleEditable() const { return libelleEditable_; }
  void SetLibelleEditable(bool v);
  TFont FontLibelle, FontValeur, FontInfosMois, FontInfosPeriodes, FontNombres;
  void SetFontLibelle(const TFont& f);
  void SetFontValeur(const TFont& f);
  void SetFontInfosMois(const TFont& f);
  void SetFontInfosPeriodes(const TFont& f);
  void SetFontNombres(const TFont& f);
  int32_t NombreSemaines() const { return nombreSemaines_; }
  void SetNombreSemaines(int32_t n);   // 0 or less ignored
  bool InfosMois() const { return infosMois_; }
  void SetInfosMois(bool v);
  bool InfosSemaines() const { return infosSemaines_; }
  void SetInfosSemaines(bool v);
  bool InfosPeriodes() const { return infosPeriodes_; }
  void SetInfosPeriodes(bool v);
  bool SemainesCalendaires() const { return semainesCalendaires_; }
  void SetSemainesCalendaires(bool v);
  bool SeparateursMois() const { return separateursMois_; }
  void SetSeparateursMois(bool v);
  TypeModeEditionCustomDomaine ModeEdition() const { return modeEdition_; }
  void SetModeEdition(TypeModeEditionCustomDomaine m);
  bool EditionDomaine() const { return editionDomaine_; }
  void SetEditionDomaine(bool v);
  bool EditionValeur() const { return editionValeur_; }
  void SetEditionValeur(bool v);
  int32_t Valeur() const { return valeur_; }
  void SetValeur(int32_t v);
  int32_t ValeurMinimale() const { return valeurMinimale_; }
  int32_t ValeurMaximale() const { return valeurMaximale_; }
  void SetValeurMinimale(int32_t v);
  void SetValeurMaximale(int32_t v);
  TypeOptionCustomDomaine Options() const { return options_; }
  void SetOptions(TypeOptionCustomDomaine o);
  std::string PremierJour() const;
  std::string DernierJour() const;
  void SetPremierJour(const std::string& texte);
  void SetDernierJour(const std::string& texte);
  TDateTime DatePremierJour() const { return premierJour_; }
  TDateTime DateDernierJour() const { return dernierJour_; }
  bool Sur1Chiffre() const { return sur1Chiffre_; }
  void SetSur1Chiffre(bool v);
  const std::string& TexteDomaine() const { return texteDomaine_; }
  void SetTexteDomaine(const std::string& t);
  int32_t LeftDomaine() const { return leftDomaine_; }
  void SetLeftDomaine(int32_t v);
  bool WithDrag = true;
  bool GriserSiInerte = true;
  bool FeriesSurCroixSouples() const { return feriesSurCroixSouples_; }
  void SetFeriesSurCroixSouples(bool v);
  bool AvecCouleursParametrables() const { return avecCouleursParametrables_; }
  void SetAvecCouleursParametrables(bool v);
  bool AvecSuppressionPeriodeSurDblClick = false;
  // Whether the value box accepts entries (a range, or an open bound).
  bool ValeurEditable() const { return !valeurLectureSeule_; }
  const std::string& TexteValeur() const { return texteValeur_; }

  // Events.
  TNotifyEvent SurPreModificationDomaine, SurPostModificationDomaine, SurModificationLibelle,
      SurSaisieValeurHorsInterval;
  TCelluleMouseMoveEvent SurCelluleMouseMove, OnDblClickCellule;
  TChaineCelluleEvent SurAccederInfoFantome, SurAccederValeurCellule;
  TColorCellEvent SurCouleurCelluleActive, SurCouleurCelluleInerte;
  TColorPeriodeDomaineEvent SurAccederCouleurPeriode;
  TNomPeriodeDomaineEvent SurAccederNomPeriode, SurAccederAbreviationPeriode;
  TPeriodeDomaineEvent SurCreationPeriode, SurSelectionPeriode;
  TModificationPeriodeDomaineEvent SurModificationPeriode;
  TSuppressionPeriodeDomaineEvent SurSuppressionPeriode;
  TRequetePeriodeDomaineEvent SurRequeteCreationPeriode, SurRequeteModificationPeriode,
      SurRequeteSuppressionPeriode;

  // The children.
  TGraphicPanel* BoiteTitre() const { return titre_; }
  TMoisDomaine* BandeMois() const { return mois_; }
  TGraphicPanel* LigneNumeros() const { return numeros_; }
  TGraphicPanel* LignePeriodes() const { return periodes_; }
  TGraphicPanel* BoiteValeur() const { return valeurBoite_; }
  TCustomPanelDomaine* BandeSemaines() const { return semaines_; }
  void DisposerElements();
  void RepeindreTitre();
  // The week cell width of the strip.
  int32_t LargeurCellule() const;

  // Periods (PeriodesDomaine.cpp).
  void AjouterPeriode(int32_t position, int32_t semaine);
  int32_t NombrePeriodes() const { return static_cast<int32_t>(marqueurs_.size()); }
  TPeriodeDomaine* Periode(int32_t position) const;   // from 1
  TGraphicPanel* LibellePeriode(int32_t position) const;
  TPeriodeDomaine* DonnerPeriodeDeSemaine(int32_t semaine) const;
  int32_t PositionPeriode(const TPeriodeDomaine* p) const;   // from 1, 0 when none
  int32_t DonnerPeriodeEnX(int32_t x) const;                  // from 1, 0 when none
  // Creates or deletes the period starting at week d (double-click on the week strip).
  void DoubleCliquerSemainePeriode(int32_t d);

 private:
  friend class TCustomPanelDomaine;
  friend class TMoisDomaine;
  friend class TPeriodeDomaine;
  void Repeindre(TControl* c);
  void RepeindreBandeSemaines();
  void ApresChangementDates();
  void PeindreTitre(TComponent*);
  void PeindreValeur(TComponent*);
  void PeindreNumeros(TComponent*);
  void PeindreLibellePeriode(TGraphicPanel* libelle);
  void SourisTitre(TMouseButton b, TShiftState s, int32_t x, int32_t y);
  void CliquerValeur();
  void MettreAJourEditionValeur();
  void AfficherValeur();
  void ViderPeriodes();
  void DisposerPeriodes(int32_t hauteur);
  // The periods row's mouse.
  void SourisEnfonceePeriodes(TMouseButton b, TShiftState s, int32_t x, int32_t y);
  void SourisDeplaceePeriodes(TShiftState s, int32_t x, int32_t y);
  void SourisRelacheePeriodes(TMouseButton b, TShiftState s, int32_t x, int32_t y);
  void DoubleCliquerPeriodes();
  bool Demander(const TRequetePeriodeDomaineEvent& requete, int32_t semaine);
  // The cursor is hidden while a marker is dragged.
  void CacherCurseur();
  void MontrerCurseur();
  void Poster();

  TGraphicPanel* titre_ = nullptr;
  TMoisDomaine* mois_ = nullptr;
  TGraphicPanel* numeros_ = nullptr;
  TGraphicPanel* periodes_ = nullptr;
  TGraphicPanel* valeurBoite_ = nullptr;
  TCustomPanelDomaine* semaines_ = nullptr;

  TypeDomaineHebdomadaire domainePeriodes_;
  bool afficherTotal_ = false;
  TColor couleurFondMois_ = clBtnFace, couleurMoisSelection_ = clBtnFace, couleurFond_ = clBtnFace,
         couleurInerte_ = clBtnFace, couleurSelection_ = clBtnFace, couleurNonSelection_ = clBtnFace;
  bool selectionDefinie_ = false, nonSelectionDefinie_ = false;
  std::string libelle_;
  bool libelleEditable_ = false;
  int32_t nombreSemaines_ = 52;
  bool infosMois_ = false, infosSemaines_ = true, infosPeriodes_ = true, semainesCalendaires_ = false,
       separateursMois_ = false;
  TypeModeEditionCustomDomaine modeEdition_ = meDomaine;
  bool editionDomaine_ = true, editionValeur_ = false;
  int32_t valeur_ = 0, valeurMinimale_ = 1, valeurMaximale_ = 52;
  bool valeurLectureSeule_ = false;
  std::string texteValeur_ = "0";
  TypeOptionCustomDomaine options_ = Ocd_Rect3d;
  TDateTime premierJour_ = 0, dernierJour_ = 0;
  int32_t jourSemainePremier_ = 1;
  bool sur1Chiffre_ = false;
  std::string texteDomaine_;
  int32_t leftDomaine_ = -1;
  bool feriesSurCroixSouples_ = true, avecCouleursParametrables_ = false;
  TRect rectEditable_{};
  bool construit_ = false;

  std::vector<TPeriodeDomaine*> marqueurs_;
  std::vector<TGraphicPanel*> libelles_;
  int32_t etatGlissement_ = 0;
  TCursor curseurAvantGlissement_ = crDefault;
  bool curseurCache_ = false;
};

}  // namespace korvale
