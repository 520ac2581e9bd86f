#include "ui/entry/FicheSaisieDiverse.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>

#include "foundation/text/ChaineUnicode.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

namespace {

std::string VersEcran(const std::string& cp1252) { return PageDeCodeVersUTF8(cp1252, kPageDeCode1252); }
std::string DepuisEcran(const std::string& utf8) { return UTF8VersPageDeCode(utf8, kPageDeCode1252); }

bool EstMembre(const TypeEnsembleOctets& e, int32_t n) { return n >= 0 && n < 256 && (e[n / 8] >> (n % 8)) & 1; }
void AjouterMembre(TypeEnsembleOctets& e, int32_t n) {
  if (n >= 0 && n < 256) e[n / 8] = static_cast<uint8_t>(e[n / 8] | (1 << (n % 8)));
}

// The entry's set: the first `taille` bytes of the value over the empty set.
TypeEnsembleOctets EnsembleDe(const TypeEnsembleOctets& valeur, int32_t taille) {
  TypeEnsembleOctets e{};
  std::copy_n(valeur.begin(), std::clamp(taille, 0, 32), e.begin());
  return e;
}

// The window's designed controls.
const TDescriptionFiche DescriptionSaisieDiverse = {
    {"FicheDeSaisieDiverse", "TForm", "", Bornes(0, 0, 431, 164), {}, {}, clNone, 0,
     {{"BorderStyle", "bsDialog"}, {"BorderIcons", "biSystemMenu"}, {"ClientWidth", "415"}, {"ClientHeight", "126"}}},
    {"Panel", "TPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"PanelScrollBox", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"ScrollBoxSaisie", "TScrollBox", "PanelScrollBox", Aligner(alClient), {}, {}, clNone, 0, {{"BorderStyle", "bsNone"}}},
    {"EditChaine", "TEdit", "ScrollBoxSaisie"},
    {"EditDate", "TDateTimePicker", "ScrollBoxSaisie"},
    {"ComboSaisie", "TComboBox", "ScrollBoxSaisie", {}, {}, {}, clNone, 0, {{"Style", "csDropDownList"}}},
    {"EditNumerique", "TEditNumerique", "ScrollBoxSaisie", {}, {}, {}, clNone, 0, {{"PictureMask", "######,####"}}},
    {"BtnAnnuler", "TButton", "Panel", Bornes(245, 6, 75, 26), {"", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}, {"Cancel", "True"}, {"Anchors", "akTop,akRight"}}},
    {"BtnFermer", "TButton", "Panel", Bornes(326, 6, 75, 26), {"", "Ok"}, {}, clNone, 0,
     {{"ModalResult", "mrOk"}, {"Default", "True"}, {"Anchors", "akTop,akRight"}}},
};

bool LireInt64(const std::string& texte, int64_t& v) {
  std::string t = texte;
  t.erase(0, t.find_first_not_of(' '));
  t.erase(t.find_last_not_of(' ') + 1);
  const char* debut = t.data() + (!t.empty() && t[0] == '+' ? 1 : 0);
  const char* fin = t.data() + t.size();
  auto [p, erreur] = std::from_chars(debut, fin, v);
  return !t.empty() && erreur == std::errc() && p == fin;
}

}  // namespace

void EnregistrerFicheSaisieDiverse() {
  static const TGestionnairesFiche aucun;
  EnregistrerDescriptionFiche("FicheDeSaisieDiverse", DescriptionSaisieDiverse, aucun);
}

TFicheDeSaisieDiverse::TFicheDeSaisieDiverse(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionSaisieDiverse);
  Panel = &ControleFiche<TPanel>(*this, "Panel");
  PanelScrollBox = &ControleFiche<TPanel>(*this, "PanelScrollBox");
  ScrollBoxSaisie = &ControleFiche<TScrollBox>(*this, "ScrollBoxSaisie");
  EditChaine = &ControleFiche<TEdit>(*this, "EditChaine");
  EditDate = &ControleFiche<TDateTimePicker>(*this, "EditDate");
  ComboSaisie = &ControleFiche<TComboBox>(*this, "ComboSaisie");
  EditNumerique = &ControleFiche<TEditNumerique>(*this, "EditNumerique");
  EditNumerique->ErrorColor = clRed;
  EditNumerique->ErrorTextColor = clBlack;
  BtnAnnuler = &ControleFiche<TButton>(*this, "BtnAnnuler");
  BtnFermer = &ControleFiche<TButton>(*this, "BtnFermer");
}

void TFicheDeSaisieDiverse::PreparerSaisie(uint8_t genre, const TValeurDiverse& valeur, const TListeString& liste,
                                           int32_t tailleEnsemble) {
  genre_ = genre;
  CopierListeString(liste, true, liste_);
  tailleEnsemble_ = genre == sdEnsemble ? tailleEnsemble : -1;
  for (int i = 0; i < ScrollBoxSaisie->ControlCount(); ++i) ScrollBoxSaisie->Controls(i)->Hide();
  const int32_t gauche = 10, haut = 10, hauteur = 25, largeur = (ScrollBoxSaisie->Width() - 10) * 80 / 100;
  auto montrer = [&](TWinControl* c) {
    c->SetBounds(gauche, haut, largeur, hauteur);
    c->Show();
    return c;
  };
  switch (genre) {
    case sdEntier:
    case sdCardinal: {
      const int64_t v = genre == sdEntier ? int64_t{std::get<int32_t>(valeur)} : int64_t{std::get<uint32_t>(valeur)};
      if (AvecListe()) {
        montrer(ComboSaisie);
        ComboSaisie->Items().Clear();
        for (int32_t i = 0; i < liste_.nombre; ++i) ComboSaisie->Items().Add(VersEcran((*liste_.tableau)[i]));
        ComboSaisie->SetItemIndex(v >= 0 && v < liste_.nombre ? static_cast<int>(v) : -1);
        focus_ = ComboSaisie;
      } else {
        EditNumerique->SetPictureMask("##########");
        EditNumerique->AllowNegative = genre == sdEntier;
        EditNumerique->SetAsInteger(v);
        focus_ = montrer(EditNumerique);
      }
      break;
    }
    case sdInt64:
      EditChaine->SetText(std::to_string(std::get<int64_t>(valeur)));
      focus_ = montrer(EditChaine);
      break;
    case sdReel:
      EditNumerique->SetPictureMask("######,####");
      EditNumerique->AllowNegative = true;
      EditNumerique->SetAsFloat(static_cast<double>(std::get<long double>(valeur)));
      focus_ = montrer(EditNumerique);
      break;
    case sdChaine:
      montrer(EditChaine);
      EditChaine->SetText(VersEcran(std::get<std::string>(valeur)));
      focus_ = EditChaine;
      break;
    case sdEnsemble: {
      const TypeEnsembleOctets ensemble = EnsembleDe(std::get<TypeEnsembleOctets>(valeur), tailleEnsemble);
      if (AvecListe()) {
        for (TCheckBox* c : cases_) delete c;
        cases_.clear();
        int32_t top = haut;
        for (int32_t i = 0; i < liste_.nombre; ++i) {
          const std::string& texte = (*liste_.tableau)[i];
          auto* c = new TCheckBox(this);
          c->SetParent(ScrollBoxSaisie);
          c->SetCaption(VersEcran(texte));
          c->SetBounds(gauche, top, largeur, 15);
          top += c->Height() + 5;
          c->SetChecked(EstMembre(ensemble, ChercherDansListeString(liste_, texte, 0)));
          cases_.push_back(c);
        }
      } else {
        montrer(EditChaine);
        EditChaine->SetText(TEncodageSetOf::EnsembleVersTexte(ensemble));
        focus_ = EditChaine;
      }
      break;
    }
    case sdDate:
      montrer(EditDate);
      EditDate->SetDate(std::get<TDateTime>(valeur));
      break;
    default: break;
  }
}

void TFicheDeSaisieDiverse::Placer(const TControl* controle) {
  if (!controle) return;
  Position = poDesigned;
  SetBounds(controle->Left() + (controle->Width() - Width()) / 2, controle->Top() + (controle->Height() - Height()) / 2,
            Width(), Height());
}

void TFicheDeSaisieDiverse::Dispatch(TMessage& m) {
  // Once shown, the value's control is the one the window focuses when it becomes active.
  if (m.Msg == CM_SHOWINGCHANGED && m.WParam && focus_ && focus_->Visible() && focus_->CanFocus())
    SetActiveControl(focus_);
  TForm::Dispatch(m);
}

bool TFicheDeSaisieDiverse::LireValeurSaisie(TValeurDiverse& valeur) const {
  switch (genre_) {
    case sdEntier:
    case sdCardinal: {
      int64_t v = 0;
      if (AvecListe()) {
        v = ComboSaisie->ItemIndex();
        if (v < 0) return false;
      } else {
        v = EditNumerique->AsInteger();
      }
      if (genre_ == sdEntier)
        valeur = static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                          std::numeric_limits<int32_t>::max()));
      else
        valeur = static_cast<uint32_t>(std::clamp<int64_t>(v, 0, std::numeric_limits<uint32_t>::max()));
      return true;
    }
    case sdInt64: {
      int64_t v = 0;
      if (!LireInt64(EditChaine->Text(), v)) return false;
      valeur = v;
      return true;
    }
    case sdReel: valeur = static_cast<long double>(EditNumerique->AsFloat()); return true;
    case sdChaine: valeur = DepuisEcran(EditChaine->Text()); return true;
    case sdEnsemble: {
      TypeEnsembleOctets e{};
      if (AvecListe()) {
        for (size_t i = 0; i < cases_.size(); ++i)
          if (cases_[i]->Checked()) AjouterMembre(e, static_cast<int32_t>(i));
      } else if (!TEncodageSetOf::TexteVersEnsemble(DepuisEcran(EditChaine->Text()), e)) {
        return false;
      }
      if (tailleEnsemble_ < 1 || tailleEnsemble_ > 32) return false;
      // Only the entry's bytes change; the rest of the caller's set stays.
      TypeEnsembleOctets resultat = std::get<TypeEnsembleOctets>(valeur);
      std::copy_n(e.begin(), tailleEnsemble_, resultat.begin());
      valeur = resultat;
      return true;
    }
    case sdDate: valeur = EditDate->Date(); return true;
    default: return false;
  }
}

bool SaisirValeurDiverse(TValeurDiverse& valeur, TControl* controle, uint8_t genre, const TListeString& liste,
                         int32_t tailleEnsemble, const std::string& titre) {
  if (genre != valeur.index()) return false;
  // A set is held in at most 32 bytes: another size would read or write outside it.
  if (genre == sdEnsemble && (tailleEnsemble < 1 || tailleEnsemble > 32)) return false;
  std::unique_ptr<TFicheDeSaisieDiverse> fiche(new TFicheDeSaisieDiverse(&Application()));
  fiche->PreparerSaisie(genre, valeur, liste, tailleEnsemble);
  if (!titre.empty()) fiche->SetCaption(titre);
  fiche->Placer(controle);
  if (fiche->ShowModal() != mrOk) return false;
  TValeurDiverse lue = valeur;
  if (!fiche->LireValeurSaisie(lue)) return false;
  valeur = lue;
  return true;
}

bool SaisirValeurProp(TypeValeurProp& valeur, const TListeString& liste, TControl* controle, const std::string& titre) {
  TValeurDiverse v;
  uint8_t genre;
  switch (valeur.Genre) {
    case tvInteger: genre = sdEntier; v = DonnerEntierValeurProp(valeur); break;
    case tvCardinal: genre = sdCardinal; v = DonnerCardinalValeurProp(valeur); break;
    case tvInt64: genre = sdInt64; v = DonnerInt64ValeurProp(valeur); break;
    case tvExtended: genre = sdReel; v = valeur.Extended; break;
    case tvString: genre = sdChaine; v = DonnerChaineValeurProp(valeur); break;
    case tvSet: genre = sdEnsemble; v = valeur.Ensemble; break;
    case tvDateTime: genre = sdDate; v = valeur.DateTime; break;
    default: return false;
  }
  if (!SaisirValeurDiverse(v, controle, genre, liste, 32, titre)) return false;
  switch (genre) {
    case sdEntier: valeur = CreerValeurPropEntier(std::get<int32_t>(v)); break;
    case sdCardinal: valeur = CreerValeurPropCardinal(std::get<uint32_t>(v)); break;
    case sdInt64: valeur = CreerValeurPropInt64(std::get<int64_t>(v)); break;
    case sdReel: valeur = CreerValeurPropExtended(std::get<long double>(v)); break;
    case sdChaine: valeur = CreerValeurPropChaine(std::get<std::string>(v)); break;
    case sdEnsemble: valeur.Ensemble = std::get<TypeEnsembleOctets>(v); break;
    case sdDate: valeur = CreerValeurPropDateTime(std::get<TDateTime>(v)); break;
    default: break;
  }
  return true;
}

}  // namespace korvale
