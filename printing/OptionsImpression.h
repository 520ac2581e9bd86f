// The print options: of a report (TOptionsRapport), of a printable
// (TOptionsImprimable, TOptionsImprimableListe) and of a target (TOptionsCible,
// TOptionsCibleImprimante), built from fonts given in points
// (TPoliceImpression), sets of margins in a chosen unit (TMargesBase) and the
// rendering of a title (TRenduTitre).
//
// Values are kept in physical units and converted to device pixels only when
// used, through the shared current converter (DessinImp.h) of the device being
// printed. Each options class reads and writes its settings as named
// properties of a property tree under dotted paths ("Page.Marges.Haut"): one
// exchange routine per class says its paths once for both directions. Reading
// takes a path only when it is present (a value of another kind raises the
// tree's type-mismatch exception, the values read before it stay); a missing
// path keeps the current value.
// Options objects own their parts; they are plain values (copyable by Assign).
#pragma once

#include "toolkit/ui/Graphics.h"
#include "printing/DessinImp.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korvale {

class TProprietes;

// The two directions of the exchange routines (TProprietes::Echanger...).
enum : int32_t { kLireProprietesImp = 0, kEcrireProprietesImp = 1 };

class TPoliceImpression {
 public:
  TPoliceImpression() = default;
  TPoliceImpression(std::string nom, int32_t taille, int32_t tailleMin)
      : TailleSouhaitee(taille), TailleMin(tailleMin), Nom(std::move(nom)) {}
  void Assign(const TPoliceImpression& source) { *this = source; }
  // Pixels of the size (plus ajout points) by the current converter.
  int32_t DonnerHauteurPixels(int32_t ajout = 0) const;
  int32_t DonnerHauteurMinPixels() const;
  // The sizes and name under prefixe ("Police" gives "Police.TailleSouhaitee"...).
  void Echanger(TProprietes& proprietes, const std::string& prefixe, int32_t mode);

  int32_t TailleSouhaitee = 0;
  int32_t TailleMin = 0;
  std::string Nom;
};

// Four distances in a unit: even indexes are horizontal (left, right,
// horizontal gutter), odd ones vertical (top, bottom, vertical gutter). The
// publishing classes only name the values they use.
class TMargesBase {
 public:
  void Assign(const TMargesBase& source) {
    Unite = source.Unite;
    valeurs_ = source.valeurs_;
  }
  long double DonnerValeur(int32_t i) const { return valeurs_.at(i); }
  void DefinirValeur(int32_t i, long double v) { valeurs_.at(i) = v; }
  long double& Valeur(int32_t i) { return valeurs_.at(i); }
  // Value i in pixels of the current converter; 0 for an unknown unit.
  int32_t DonnerPixels(int32_t i) const;

  TypeUniteImp Unite = impCentimetre;

 private:
  std::array<long double, 4> valeurs_{};
};

class TMargeVerticale : public TMargesBase {
 public:
  long double Vertical() const { return DonnerValeur(1); }
  void DefinirVertical(long double v) { DefinirValeur(1, v); }
};

class TGouttieres : public TMargesBase {
 public:
  long double Horizontal() const { return DonnerValeur(0); }
  long double Vertical() const { return DonnerValeur(1); }
  void DefinirHorizontal(long double v) { DefinirValeur(0, v); }
  void DefinirVertical(long double v) { DefinirValeur(1, v); }
};

class TMarges : public TMargesBase {
 public:
  long double Gauche() const { return DonnerValeur(0); }
  long double Haut() const { return DonnerValeur(1); }
  long double Droite() const { return DonnerValeur(2); }
  long double Bas() const { return DonnerValeur(3); }
  void DefinirGauche(long double v) { DefinirValeur(0, v); }
  void DefinirHaut(long double v) { DefinirValeur(1, v); }
  void DefinirDroite(long double v) { DefinirValeur(2, v); }
  void DefinirBas(long double v) { DefinirValeur(3, v); }
};

class TMargesHautEtBas : public TMargesBase {
 public:
  long double Haut() const { return DonnerValeur(1); }
  long double Bas() const { return DonnerValeur(3); }
  void DefinirHaut(long double v) { DefinirValeur(1, v); }
  void DefinirBas(long double v) { DefinirValeur(3, v); }
};

class TRenduTitre {
 public:
  TPoliceImpression Police;
  TFontStyles StylePolice = 0;
  uint8_t Alignement = alHCentre;  // alHGauche, alHDroite or alHCentre
  TMargeVerticale MargeTitre;
  TMargeVerticale MargeSousTitre;
};

class TOptionsRapport {
 public:
  TOptionsRapport();
  virtual ~TOptionsRapport() = default;

  virtual void LireProprietes(TProprietes& proprietes);
  virtual void EcrireProprietes(TProprietes& proprietes);
  // Something to show in the page header: the date, the page number, or a
  // base or establishment name that is not blank.
  bool AvecEntete() const;

  bool Debug = false;
  uint8_t Orientation = 1;  // 0 portrait, 1 landscape
  std::string Titre;
  bool AvecDate = true;
  bool AvecNumPage = true;
  bool AvecNomBase = false;
  bool AvecNomEtablissement = true;
  std::string NomEtablissement;
  bool AvecPied = true;
  std::vector<std::string> LignesPied;
  TMarges MargesPage;
  TMargesHautEtBas EspacesEnteteEtPied;
  TPoliceImpression PoliceEntete{"Arial", 8, 5};
  TPoliceImpression PolicePied{"Arial", 8, 5};
  TMargeVerticale EcartPied;
  std::string TexteFiligrane;
  std::string NomBase;
  std::string NomProduit;
  int32_t CopiesParFeuille = 1;
  TGouttieres Gouttieres;
  bool AvecLigneEditeur = true;

 protected:
  void Echanger(TProprietes& proprietes, int32_t mode);
};

class TOptionsImprimable {
 public:
  TOptionsImprimable();
  virtual ~TOptionsImprimable() = default;

  virtual void LireProprietes(TProprietes& proprietes);
  virtual void EcrireProprietes(TProprietes& proprietes);
  // Height of one row in the font enlarged by ajout points, cell margins included.
  int32_t DonnerHauteurLigne(int32_t ajout = 0) const;

  bool RenvoisFaits = false;
  TRenduTitre RenduTitre;
  std::string Titre;
  TGouttieres Gouttieres;
  TMarges MargesCellule;
  TPoliceImpression Police{"Arial", 8, 3};
  bool EstRenvoisParBloc = false;
  uint8_t GestionRenvois = 0;  // 0 none, 1 and 2 on every new page, 3 at the end
  TPoliceImpression PoliceCommentaire{"Arial", 8, 3};
  TMargeVerticale EcartEntete;

 protected:
  void Echanger(TProprietes& proprietes, int32_t mode);
};

class TOptionsImprimableListe : public TOptionsImprimable {
 public:
  TOptionsImprimableListe();
  void LireProprietes(TProprietes& proprietes) override;
  void EcrireProprietes(TProprietes& proprietes) override;

  bool AvecTitre = true;
  bool AutoriserSautPageAnticipe = false;
  long double FacteurMargeCelluleH = 0.2L;
  long double FacteurMargeCelluleV = 0.2L;

 private:
  void EchangerListe(TProprietes& proprietes, int32_t mode);
};

class TOptionsCible {
 public:
  TOptionsCible() = default;
  virtual ~TOptionsCible() = default;
  virtual void LireProprietes(TProprietes& proprietes) = 0;
  virtual void EcrireProprietes(TProprietes& proprietes) = 0;
  virtual void Copier(const TOptionsCible& source);

  TMarges MargesNonImprimables;  // of the device, centimetres
  bool ConfirmationDemandee = false;
  int32_t SeuilConfirmation = 0;  // pages
};

// A paper of the printer's list: its name and its code.
struct TEntreePapierImp {
  std::string nom;
  int16_t code = 0;
};

class TOptionsCibleImprimante : public TOptionsCible {
 public:
  // The unprintable margins are read from the current printer.
  TOptionsCibleImprimante();
  void LireProprietes(TProprietes& proprietes) override;
  void EcrireProprietes(TProprietes& proprietes) override;
  void Copier(const TOptionsCible& source) override;
  // Unprintable margins from the global printer's physical offsets (0 when
  // there is no printer), in centimetres.
  void ReinitialiserMarges();

  int32_t Copies = 1;
  int16_t FormatPapier = 0;  // Windows paper code; 0: the printer's own
  bool CopiesTriees = false;
  int16_t QualiteImpression = 0;  // 0: the printer's own
  std::vector<TEntreePapierImp> Papiers;
  bool NoirEtBlanc = false;

 private:
  void Echanger(TProprietes& proprietes, int32_t mode);
};

}  // namespace korvale
