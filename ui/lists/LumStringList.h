// LumStringList: the list with named columns, the list control of nearly every screen.
//
// - Each column is an object (`TInfoColonne`) with a name (at most 30 characters, the key of
//   the by-name operations; a duplicate acts on the lowest number), a title, a width, its
//   painters (title, creation row, data) and its editor. Numbers are given at declaration, from 1.
// - Two orders: the declared order (every column, rearranged by `DeplacerColonne`) and the shown
//   order (the visible columns as on screen); grid column i shows the column at shown position
//   i + 1 and `ColCount` always equals the number of shown columns. Both are doubly linked lists
//   of column numbers; each column keeps one node in each for its whole life.
// - A relayout (`AppliquerColonnes`) sets the grid's widths from the columns without reporting
//   them; a width changed on the grid (the mouse) is copied back to its column and reported by
//   `SurTailleColonneChangee` with the column's number.
// - Operations on an unknown name or a number beyond the count do nothing (or answer the
//   default stated); an empty or duplicate name is reported by a message box and still added.
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/values/ListeDoublementChainee.h"
#include "toolkit/ui/ImgList.h"
#include "ui/lists/VclListe.h"

namespace korvale {

class TLumStringList;

using TPeintreColonne =
    std::function<void(TLumStringList* Liste, int32_t Col, int32_t Row, TRect& Rect, TListLumDrawState State)>;
using TEditeurColonne = std::function<void(TLumStringList* Liste, int32_t Col, int32_t Row,
                                           TypeToucheDeValidation& ToucheFinale, bool& Continuer)>;

using TLumContinuerEditionProc = std::function<void(TLumStringList* Sender, TListCoord Cellule,
                                                    TypeToucheDeValidation ToucheFinale, TListCoord& OffsetSuivant)>;
using TLumTerminerEditionProc = std::function<void(TLumStringList* Sender)>;
using TLumTerminerCreationProc = std::function<bool(TLumStringList* Sender)>;

class TInfoColonne {
 public:
  virtual ~TInfoColonne() = default;
  TLumStringList* Liste = nullptr;
  std::string Titre, Nom;
  int32_t Largeur = 0, Numero = 0;
  bool Affichable = true, Editable = true;

  virtual void DonnerTitre(std::string& titre) const { titre = Titre; }
  virtual void DessinerDonnee(int32_t, int32_t, TRect&, TListLumDrawState) {}
  virtual void DessinerTitre(int32_t, int32_t, TRect&, TListLumDrawState) {}
  virtual void DessinerCreation(int32_t, int32_t, TRect&, TListLumDrawState) {}
  virtual void Editer(int32_t, int32_t, TypeToucheDeValidation&, bool&) {}
  virtual bool EstEditable() const { return Editable; }
  // The width that shows the column's title and every cell of it whole (margins included);
  // below 0 when the column cannot tell (`ElargirColonnesAuContenu` leaves it alone).
  virtual int32_t LargeurContenu() const { return -1; }
};

// A column whose painters and editor are callbacks (unset: nothing is done).
class TInfoColonneCallbacks : public TInfoColonne {
 public:
  TPeintreColonne PeintreTitre, PeintreCreation, PeintreDonnee;
  TEditeurColonne Editeur;
  std::function<int32_t(TLumStringList* Liste)> MesureContenu;   // unset: the column cannot tell
  void DessinerDonnee(int32_t col, int32_t row, TRect& r, TListLumDrawState e) override;
  void DessinerTitre(int32_t col, int32_t row, TRect& r, TListLumDrawState e) override;
  void DessinerCreation(int32_t col, int32_t row, TRect& r, TListLumDrawState e) override;
  void Editer(int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) override;
  bool EstEditable() const override { return Editable && static_cast<bool>(Editeur); }
  int32_t LargeurContenu() const override { return MesureContenu ? MesureContenu(Liste) : -1; }
};

class TLumStringList : public TLumDrawAbstractList {
 public:
  explicit TLumStringList(TComponent* AOwner);
  ~TLumStringList() override;

  // Declaration. Names are cut to 30 characters, titles to 255.
  int32_t AjouterColonne(const std::string& nom, int32_t largeur, TPeintreColonne peintreTitre,
                         TPeintreColonne peintreCreation, TPeintreColonne peintreDonnee, TEditeurColonne editeur,
                         const std::string& titre);
  virtual int32_t AjouterInfoColonne(std::unique_ptr<TInfoColonne> colonne);
  // Removes every column with its title groups.
  void SupprimerColonnes();
  int32_t DonnerNombreColonnes() const { return static_cast<int32_t>(colonnes_.size()); }
  TInfoColonne* Colonne(int32_t numero) const;   // none outside 1 .. count

  // By number.
  void DonnerNomColonne(int32_t numero, std::string& nom) const;
  int32_t DonnerLargeurColonne(int32_t numero) const;
  void DefinirLargeurColonne(int32_t numero, int32_t largeur);
  bool EstColonneVisible(int32_t numero) const;
  void DefinirColonneVisible(int32_t numero, bool visible);
  bool EstColonneAffichable(int32_t numero) const;
  void DefinirColonneAffichable(int32_t numero, bool valeur);
  bool EstColonneEditable(int32_t numero) const;
  void DefinirColonneEditable(int32_t numero, bool valeur);
  int32_t DonnerPositionAffichageColonne(int32_t numero) const;
  int32_t DonnerPositionDeclareeColonne(int32_t numero) const;
  void DeplacerColonne(int32_t numero, int32_t position);
  void DefinirOrdreEdition(int32_t numero, int32_t position);
  const std::vector<int32_t>& OrdreCreation() const { return ordreCreation_; }

  // By name.
  int32_t DonnerNumeroColonne(const std::string& nom) const;   // -1 when unknown
  int32_t DonnerLargeurColonneParNom(const std::string& nom) const;
  void DefinirLargeurColonneParNom(const std::string& nom, int32_t largeur);
  bool EstColonneVisibleParNom(const std::string& nom) const;
  void DefinirColonneVisibleParNom(const std::string& nom, bool visible);
  void DefinirColonneAffichableParNom(const std::string& nom, bool valeur);
  void DefinirColonneEditableParNom(const std::string& nom, bool valeur);
  void DeplacerColonneParNom(const std::string& nom, int32_t position);
  int32_t DonnerPositionDeclareeParNom(const std::string& nom) const;

  // By position (1-based).
  int32_t DonnerColonneAPosition(int32_t position) const;           // shown order; -1 when none
  int32_t DonnerColonneAPositionDeclaree(int32_t position) const;   // declared order; -1 when none
  void DonnerNomColonneAPosition(int32_t position, std::string& nom) const;
  bool EstTitreColonneRenseigne(int32_t position) const;
  void DefinirTitreColonneAPosition(int32_t position, const std::string& texte);

  // Geometry.
  int32_t CalculerLargeurTotale() const;
  // With `avec`, the last shown column takes the client width the other shown columns and every
  // column's line leave (at least `largeurMin`), at each relayout, at each change of the list's
  // size and after another column is resized by the mouse; `DonnerLargeurColonne` answers that
  // width, which is never reported as one the user changed. The column's own width (the one it
  // was given) comes back when it is no longer last or the option is turned off.
  void DefinirDerniereColonneAuReste(bool avec, int32_t largeurMin = 20);
  // Each shown column narrower than its contents (`TInfoColonne::LargeurContenu`) is widened to
  // them, as by `DefinirLargeurColonne`; a wider one keeps its width. Answers whether a width
  // changed. What the list's width cannot hold then, its horizontal scroll bar reaches.
  bool ElargirColonnesAuContenu();
  void DonnerNomColonneSousX(int32_t x, std::string& nom) const;
  int32_t DonnerXColonne(const std::string& nom) const;
  // The span of the shown columns `debut` to `fin` ("" : `debut` alone; both "": the first
  // shown column) over the title rows, in
  // the control's coordinates (frame included), as the columns stand unscrolled; an empty
  // rectangle (no width) when `debut` or `fin` is not shown.
  TRect DonnerEtendueColonnes(const std::string& debut, const std::string& fin = "") const;
  // The cell of grid row `row` under column `nom` ("": the row across the client width) in the
  // client area as the list stands scrolled; empty when the row or the column is out of view.
  TRect DonnerRectCelluleParNom(const std::string& nom, int32_t row) const;

  // Title groups: cells of title row `ligne` whose columns share a group merge into one; the
  // title of a column in no group of any title row spans every title row (also in a list without
  // groups).
  void DefinirGroupeTitre(const std::string& nom, int32_t groupe, int32_t ligne);
  int32_t CalculerRectGroupeTitre(const std::string& nom, int32_t position, TRect& r, int32_t ligne) const;

  void EditerCellule(TInfoColonne* colonne, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer);
  std::string DonnerTexteBulle(int32_t col, int32_t row) override;

  // The creation and modification walks: the step after a cell edit (default: by the ending key),
  // the end of an edit, whether the creation goes on with another row (default: yes).
  TLumContinuerEditionProc SurContinuerEdition;
  TLumTerminerEditionProc SurTerminerEdition;
  TLumTerminerCreationProc SurTerminerCreation;

  TCursor HintCursor = 2;
  // The picture of the creation row with `cbCustom` (not owned).
  TBitmap* ImageCreation = nullptr;

 protected:
  void DessinerCellule(int32_t col, int32_t row, TRect r, TListLumDrawState etat) override;
  bool TitreProlongeAGauche(int32_t col, int32_t row) const override;
  void ColonneDeplacee(int32_t de, int32_t vers) override;
  void LigneDeplacee(int32_t de, int32_t vers) override;
  void LargeursColonnesChangees() override;
  void Resize() override;
  void AppliquerColonnes();
  void CreerLigne(TListCoord cellule) override;
  void ModifierLigne(TListCoord cellule) override;
  bool ColonneEditable(int32_t col) const override;
  void EditerColonne(int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) override;
  bool AvecColonnes() const override { return !colonnes_.empty(); }
  TCursor CurseurBulle() const override { return HintCursor; }
  void ContinuerEdition(TListCoord cellule, TypeToucheDeValidation touche, TListCoord& offset) override;
  void TerminerEdition() override;
  bool TerminerCreation() override;

 private:
  static std::string Coupe(const std::string& nom) { return nom.substr(0, 30); }
  static std::string CleGroupe(int32_t ligne, const std::string& nom);
  int32_t NumeroAffiche(int32_t position) const;   // 0 when none
  void PreparerImagesCreation();
  // The width left to the last shown column (see DefinirDerniereColonneAuReste).
  int32_t LargeurDerniereColonneAuReste() const;
  void RemplirDerniereColonne();
  void AjusterDerniereColonne();

  std::vector<std::unique_ptr<TInfoColonne>> colonnes_;
  std::vector<int32_t> ordreCreation_;
  TListeDoublementChainee* declarees_ = nullptr;
  TListeDoublementChainee* affichees_ = nullptr;
  std::vector<TNoeud*> noeudsDeclares_, noeudsAffiches_;
  bool enMasse_ = false;
  bool derniereAuReste_ = false;
  int32_t largeurMinReste_ = 20;
  int32_t remplie_ = 0, largeurPropre_ = 0;   // the column filling the rest (0 none), its own width
  std::map<std::string, int32_t> groupes_;
  std::unique_ptr<TImageList> indicateurs_, plus_;
};

}  // namespace korvale
