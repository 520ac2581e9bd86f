/*
 * Shows one teacher's identity card in a panel docked into another screen and lets a permitted
 * user switch three communication permissions. Data goes one way: the selection gives record
 * numbers, the base gives plain facts, the facts become a card of texts and states, and the card
 * is copied onto the labels and buttons. A click writes to the base and then runs that path again,
 * so the buttons end on what is stored. The docked flag and the global window pointer are shared
 * by the functions that dock, refresh and undock. Docking must come before a refresh, which
 * otherwise does nothing.
 */
#include "screens/people/EcnAffInfosProfesseurIdentite.h"

#include <algorithm>

#include "domain/reference/KorPhoto.h"
#include "domain/reference/KorTelephoneEleve.h"
#include "domain/structure/KorInfosProfesseur.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/system/GardeValeur.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/people/EcnListeProfesseurs.h"
#include "screens/people/TextesIdentitePersonnes.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/ConstantesBC.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

// The index is shared: entry i describes button i of the card, and the button's Tag carries the
// same i into `AppliquerBasculeProfesseur`. Reordering one without the others would make a click
// change another permission.
const std::array<TBasculeProfesseur, 3>& BasculesProfesseur() {
  static const std::array<TBasculeProfesseur, 3> bascules{{
      {"EcnAffInfosProfesseurIdentiteHintSMS", "EcnAffInfosProfesseurIdentiteHintPasSMS",
       "EcnAffInfosPersonnelIdentitePlusDeSMS", 0xFF},
      {"EcnAffInfosProfesseurIdentiteHintEMail", "EcnAffInfosProfesseurIdentiteHintPasEMail",
       "EcnAffInfosPersonnelIdentitePlusDeEmail", 0},
      {"EcnAffInfosProfesseurIdentiteHintEMailParent", "EcnAffInfosProfesseurIdentiteHintPasEMailParent",
       "EcnAffInfosProfesseurIdentitePlusDeEmailParent", 1},
  }};
  return bascules;
}

TCarteProfesseur CalculerCarteProfesseur(const TFaitsIdentiteProfesseur& f) {
  TCarteProfesseur carte;
  // With no teacher or several, the texts are still computed but each row and button is hidden.
  // With 3 selected, for example, the facts are those of the first and none of them shows.
  const bool un = f.Selectionnes == 1;
  auto& id = carte.Identite;
  id[0].Texte = f.Nom + " " + f.Prenom;
  id[0].Gras = true;
  for (int32_t i = 0; i < 4; ++i) id[1 + i].Texte = f.Adresse[i];
  // The separator is added even when both parts are empty, so a missing code and town give " " and
  // not an empty string. The test for a missing address below compares with exactly that.
  id[5].Texte = f.CodePostal + " " + f.Ville;
  if (f.Adresse[0].empty() && f.Adresse[1].empty() && f.Adresse[2].empty() && f.Adresse[3].empty() &&
      id[5].Texte == " ")
    id[1].Texte = "  " + TexteIdentitePersonne("EcnAffInfosPersonnelIdentitePasDAdresse");
  id[6].Texte = f.Complement;
  // An empty number skips the formatter and stays empty, which the test for the "no telephone"
  // text relies on.
  id[7].Texte = f.Telephone.empty() ? std::string() : FormaterNumeroTelephone(f.Telephone);
  id[8].Texte = f.TelephoneInternational;
  const std::string pasDeTel = TexteIdentitePersonne("EcnAffInfosPersonnelIdentitePasDeTel");
  // The replacement text goes in row 8 only when both numbers are missing. A lone landline leaves
  // row 8 empty, and a lone mobile leaves row 7 empty.
  if (id[7].Texte.empty() && id[8].Texte.empty()) id[8].Texte = pasDeTel;
  id[9].Texte = f.EMail2;

  // The name, the free text and the telephone rows keep their place even empty; an empty
  // address row takes none.
  for (int32_t i = 0; i < 10; ++i) {
    // Row 0 is the name, rows 1 to 5 the address, row 6 the free text, rows 7 and 8 the telephones
    // and row 9 the e-mail.
    const bool toujours = i == 0 || i >= 6;
    id[i].Visible = un && (toujours || !id[i].Texte.empty());
  }

  const std::array<std::string, 5> legendes{
      "Professeur principal de la classe : ", "Identifiant : ", "Mot de passe : ",
      TexteIdentitePersonne("EcnAffInfosProfesseurIdentiteProfilAutorisation"),
      TexteIdentitePersonne("EcnAffInfosProfesseurIdentiteAutorisationCDTparIPR")};
  // Captions, values and visibility are parallel arrays joined by index. The last value is blank
  // because the caption alone states the authorisation.
  const std::array<std::string, 5> valeurs{f.ClassesPrincipal, f.Identifiant,
                                           f.AvecMotDePasse ? "********" : "", f.Profil, ""};
  // The principal-teacher row needs at least one class and the last row needs the authorisation.
  // Login, password and profile keep their captions even when their value is empty.
  const std::array<bool, 5> montrees{!f.ClassesPrincipal.empty(), true, true, true, f.AutorisationCDT};
  for (int32_t i = 0; i < 5; ++i) {
    auto& l = carte.Legendes[i];
    auto& v = carte.Valeurs[i];
    l.Texte = legendes[i];
    v.Texte = valeurs[i];
    l.Visible = v.Visible = un && montrees[i];
  }

  // Row 8 may hold the "no telephone" text instead of a number, so being non-empty is not enough.
  // A teacher with only a landline has row 8 empty and gets no SMS button either.
  const bool avecNumero = !id[8].Texte.empty() && id[8].Texte != pasDeTel;
  // Flags of 2 raise the second button and press the third; flags of 3 press both. The masks 1 and
  // 2 must match bits 0 and 1 of the toggle table, through which clicks are written.
  const std::array<bool, 3> enfonces{f.SMSAutorise, (f.DrapeauxEMail2 & 1) != 0, (f.DrapeauxEMail2 & 2) != 0};
  const std::array<bool, 3> visibles{un && avecNumero, un && !f.EMail2.empty(), un && !f.EMail2.empty()};
  for (int32_t i = 0; i < 3; ++i) {
    auto& b = carte.Boutons[i];
    b.Enfonce = enfonces[i];
    b.Visible = visibles[i];
    b.CleIndice = b.Enfonce ? BasculesProfesseur()[i].CleIndiceOui : BasculesProfesseur()[i].CleIndiceNon;
  }
  return carte;
}

// ---------------------------------------------------------------- on the base

TFaitsIdentiteProfesseur LireFaitsIdentiteProfesseur(uint32_t professeur, int32_t selectionnes) {
  TFaitsIdentiteProfesseur f;
  f.Selectionnes = selectionnes;
  f.VoirPhotos = AvecDroitAccesPhotosEleves();
  TTableDomaine& t = TableProfesseur();
  // Without a table or a record number the facts keep their empty defaults, but the selection
  // count is already set, so the card can still decide what to hide.
  if (!t.Xi() || professeur == 0) return f;
  // The calls inside that take no record number work on the current record, so they must stay
  // within this callback, where the requested teacher is current.
  t.SurReference(professeur, [&] {
    const TArticleProfesseur& p = ProfesseurCourant();
    f.Nom = p.Nom.Lire();
    f.Prenom = p.Prenom.Lire();
    f.Profil = DonnerNomAutorisationProfesseur();
    DonnerClassesProfesseurPrincipal(f.ClassesPrincipal);
    TArticleInfosProfesseur a{};
    // A teacher without a readable information record still gets his name, profile and classes;
    // address, contact and login fields stay empty and the permissions false.
    if (p.InfosProfesseur != 0 && LireInfosProfesseurDeReference(p.InfosProfesseur, a)) {
      f.Adresse = {a.Adresse1.Lire(), a.Adresse2.Lire(), a.Adresse3.Lire(), a.Adresse4.Lire()};
      f.CodePostal = a.CodePostal.Lire();
      f.Ville = a.Ville.Lire();
      f.Complement = a.TexteLibre.Lire();
      f.Telephone = a.TelephoneFixe.Lire();
      f.TelephoneInternational = a.TelephonePortable.EstVide() ? std::string() : DonnerTelephonePortableInfosProfesseur(a, true);
      f.EMail2 = a.EMails[1].Adresse.Lire();
      f.DrapeauxEMail2 = a.EMails[1].Usages;
      // The byte the SMS consent is kept in (its setter is ModifierSMSAutoriseProfesseur).
      f.SMSAutorise = a.EMailParentAutorise != 0;
      f.Identifiant = DonnerIdentifiantInfosProfesseur(a);
      // Only the presence of a password leaves this function. The card then shows eight asterisks
      // whatever its length.
      f.AvecMotDePasse = !a.MotDePasse.EstVide();
      f.AutorisationCDT = a.AutorisationCahierDeTextesIPR != 0;
    }
    return true;
  });
  return f;
}

void AppliquerBasculeProfesseur(int32_t bouton, const std::vector<uint32_t>& professeurs, bool enfonce,
                                const TQuestionCarteProfesseur& demander) {
  // `at` throws on an index outside 0 to 2 before any teacher is modified.
  const TBasculeProfesseur& b = BasculesProfesseur().at(size_t(bouton));
  for (uint32_t professeur : professeurs) {
    // Granting asks nothing. Withdrawing asks once per teacher, by name, and a refusal skips that
    // teacher while the loop goes on with the next.
    if (!enfonce) {
      const TFaitsIdentiteProfesseur f = LireFaitsIdentiteProfesseur(professeur, 1);
      if (!demander(QuestionIdentitePersonne(b.CleQuestion, f.Nom + " " + f.Prenom))) continue;
    }
    // 0xFF is a marker, not a bit number: the SMS consent has its own setter, which works on the
    // current teacher and so needs `SurReference`. The e-mail flags are changed by record number.
    if (b.Bit == 0xFF)
      TableProfesseur().SurReference(professeur, [&] { return ModifierSMSAutoriseProfesseur(enfonce ? 1 : 0); });
    else
      ModifierUsageEMailProfesseurDeReference(professeur, b.Bit, 2, enfonce ? 1 : 0);
  }
}

// ---------------------------------------------------------------- the host

TFicheAffichageInfosProfesseurIdentite* FicheAffichageInfosProfesseurIdentite = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageInfosProfesseurIdentite);
// Tells whether the panel is docked. The pointer cannot tell it, since a masked window may exist
// until its deferred release.
bool CarteProfesseurAffichee = false;

namespace {

using TFicheCarteProf = TFicheAffichageInfosProfesseurIdentite;
constexpr int32_t kLargeurCarteProf = 620, kHauteurCarteProf = 360, kHauteurCompteProf = 140, kBoutonCarteProf = 22;
constexpr int32_t kHauteurIdentiteProf = 180;
// These names serve both the description and the lookup in the constructor, and they form part of
// the glyph resource names.
const char* const kNomsBoutonsCarteProf[3] = {"BtnSMS", "BtnEMail", "BtnEMailParent"};
const char* const kMarquesBoutonsCarteProf[3] = {"SMS", "@", "@P"};

TDescriptionFiche ConstruireDescriptionCarteProf() {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  const TLigneFiche::TPaires cache = {{"Transparent", "True"}, {"Visible", "False"}};
  // The identity group: the photo, the column of rows and the free text beside it, at least as
  // high as the strut; then the account group at its fixed height. The rows keep 2 pixels off
  // the groups' frames.
  TDescriptionFiche d = {
      {"FicheAffichageInfosProfesseurIdentite", "TForm", "", Bornes(0, 0, kLargeurCarteProf, kHauteurCarteProf), {},
       TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"BorderStyle", "bsNone"}}},
      {"PanelProfesseurIdentite", "TPanel", "", Aligner(alClient), {}, {}, clWhite, 0, plat},
      {"GBIdentite", "TPanel", "PanelProfesseurIdentite", Empiler().Taille(TPlacement::Reste, 0), {}, {}, clWhite, 0,
       {{"BevelOuter", "bvNone"}, {"BevelInner", "bvLowered"}}},
      {"PanelPhoto", "TPanel", "GBIdentite", EmpilerLigne(15, 30).Taille(80, 100).EcartApres(10),
       {"EcnAffInfosEleveIdentitePhoto", "Photo"}, {}, TColor(0xF0F0F0), 0, {{"BevelOuter", "bvLowered"}}},
      {"ImagePhoto", "TImage", "PanelPhoto", Aligner(alClient), {}, {}, clNone, 0, {{"Stretch", "True"}}},
      {"ColonneIdentite", "TPanel", "GBIdentite", EmpilerLigne(15, 2), {}, {}, clWhite, 0, plat},
      {"LigneNomProf", "TPanel", "ColonneIdentite", Empiler(25).EcartApres(1), {}, {}, clWhite, 0, plat},
      {"LabelIdentite0", "TLabel", "LigneNomProf", EmpilerLigne(0, 3).Taille(0, 16), {}, TPoliceFiche(10, fsBold, "Arial"),
       clNone, 0, cache},
  };
  // Each button has its own group with `AllowAllUp`, so it stays down or up independently of the
  // other two. The loop index is also stored as the Tag that the click handler reads.
  for (int32_t i = 0; i < 3; ++i)
    d.push_back({kNomsBoutonsCarteProf[i], "TLumSpeedButton", "LigneNomProf",
                 EmpilerLigne(i == 0 ? 6 : 8).Taille(kBoutonCarteProf, kBoutonCarteProf), {}, {}, clNone, i,
                 {{"Flat", "True"}, {"GroupIndex", std::to_string(i + 1)}, {"AllowAllUp", "True"}, {"ShowHint", "True"},
                  {"Visible", "False"}},
                 {{"OnClick", "BasculerAutorisationProfesseur"}}});
  // The rows under the name, 20 pixels each; the free text (row 6) stands beside the column.
  for (int32_t i = 1; i < 10; ++i)
    d.push_back({"LabelIdentite" + std::to_string(i), "TLabel", i == 6 ? "GBIdentite" : "ColonneIdentite",
                 i == 6 ? EmpilerLigne(20, 50).Taille(0, 16) : Empiler().Taille(0, 20).EcartApres(i == 9 ? 10 : 0),
                 {}, TPoliceFiche(8, 0, "Arial"), clNone, 0, cache});
  // An invisible-looking strut 1 pixel wide and 180 - 4 = 176 high. With the 2 pixels kept at top
  // and bottom, the group stays at least 180 high when few address rows show.
  d.push_back({"EtaiIdentite", "TPanel", "GBIdentite", EmpilerLigne(0, 2).Taille(1, kHauteurIdentiteProf - 4), {}, {}, clWhite, 0, plat});
  d.push_back({"GBCompte", "TPanel", "PanelProfesseurIdentite", Empiler().Taille(TPlacement::Reste, kHauteurCompteProf), {}, {},
               clWhite, 0, {{"BevelOuter", "bvNone"}, {"BevelInner", "bvLowered"}}});
  // An account row: its caption, then its value 5 pixels further; a row whose two labels hide
  // takes no room.
  for (int32_t i = 0; i < 5; ++i) {
    // Only the first row starts 28 pixels down; the others follow directly, so hidden rows leave
    // no gap between those shown.
    const std::string ligne = "LigneCompte" + std::to_string(i);
    d.push_back({ligne, "TPanel", "GBCompte", Empiler(i == 0 ? 28 : 0, 2), {}, {}, clWhite, 0, plat});
    d.push_back({"LabelLegende" + std::to_string(i), "TLabel", ligne, EmpilerLigne(13, 2).Taille(0, 16), {}, {}, clNone, 0,
                 cache});
    d.push_back({"LabelValeur" + std::to_string(i), "TLabel", ligne, EmpilerLigne(5, 2).Taille(0, 16), {},
                 TPoliceFiche(8, fsBold), clNone, 0, cache});
  }
  return d;
}

const TDescriptionFiche& DescriptionCarteProf() {
  // Built on the first call and then shared, so the window and the registered description come
  // from the same object.
  static const TDescriptionFiche d = ConstruireDescriptionCarteProf();
  return d;
}

const TGestionnairesFiche& GestionnairesCarteProf() {
  static const TGestionnairesFiche g = [] {
    return TGestionnairesFiche{
        {"BasculerAutorisationProfesseur", &TFicheCarteProf::BasculerAutorisationProfesseur},
    };
  }();
  return g;
}

}  // namespace

TFicheAffichageInfosProfesseurIdentite::TFicheAffichageInfosProfesseurIdentite(TComponent* AOwner) : TForm(AOwner) {
  // Keeps the click handler inert while the controls are being created and set up.
  remplissage_ = true;
  ConstruireFiche(*this, DescriptionCarteProf(), GestionnairesCarteProf());
  PanelProfesseurIdentite = &ControleFiche<TPanel>(*this, "PanelProfesseurIdentite");
  GBIdentite = &ControleFiche<TPanel>(*this, "GBIdentite");
  GBCompte = &ControleFiche<TPanel>(*this, "GBCompte");
  PanelPhoto = &ControleFiche<TPanel>(*this, "PanelPhoto");
  ImagePhoto = &ControleFiche<TImage>(*this, "ImagePhoto");
  // The numbered names must match those generated in the description; array index and card row are
  // the same number.
  for (size_t i = 0; i < Identite.size(); ++i) Identite[i] = &ControleFiche<TLabel>(*this, "LabelIdentite" + std::to_string(i));
  for (size_t i = 0; i < Legendes.size(); ++i) {
    Legendes[i] = &ControleFiche<TLabel>(*this, "LabelLegende" + std::to_string(i));
    Valeurs[i] = &ControleFiche<TLabel>(*this, "LabelValeur" + std::to_string(i));
  }
  for (size_t i = 0; i < Boutons.size(); ++i) {
    Boutons[i] = &ControleFiche<TLumSpeedButton>(*this, kNomsBoutonsCarteProf[i]);
    Boutons[i]->SetGlyph(GlyphesMarqueRessource("CarteProfesseur" + std::string(kNomsBoutonsCarteProf[i]),
                                                kMarquesBoutonsCarteProf[i], clNavy));
    // The glyph bitmap is read as two images side by side, one per button state.
    Boutons[i]->SetNumGlyphs(2);
  }
  remplissage_ = false;
}

std::vector<uint32_t> TFicheAffichageInfosProfesseurIdentite::Professeurs() const {
  const TListeNumeros& s = ListesAnnexes[2].Selection;
  // The numbers are copied out, so the caller's list does not change if the selection does while a
  // question is open.
  if (s.nombre > 0) return std::vector<uint32_t>(s.valeurs, s.valeurs + s.nombre);
  TTableDomaine& t = TableProfesseur();
  // The current record counts only if it still exists. Otherwise the result is empty, which the
  // card treats as no teacher.
  if (t.Xi() && t.NumeroCourant() != 0 && t.Existe(t.NumeroCourant())) return {t.NumeroCourant()};
  return {};
}

void TFicheAffichageInfosProfesseurIdentite::RemplirIdentiteProfesseur() {
  // Setting the buttons' state below must not be taken for a click; the guard holds the flag until
  // the method returns.
  TGardeDrapeau garde(remplissage_);
  const std::vector<uint32_t> professeurs = Professeurs();
  // An empty selection passes record 0 and count 0, which yields empty facts and a fully hidden
  // card.
  const TFaitsIdentiteProfesseur faits =
      LireFaitsIdentiteProfesseur(professeurs.empty() ? 0 : professeurs[0], int32_t(professeurs.size()));
  carte_ = CalculerCarteProfesseur(faits);
  const auto montrer = [](TLabel& l, const TLibelleCarteProfesseur& c) {
    l.SetCaption(TexteBaseVersEcran(c.Texte));
    l.SetVisible(c.Visible);
  };
  for (size_t i = 0; i < Identite.size(); ++i) montrer(*Identite[i], carte_.Identite[i]);
  for (size_t i = 0; i < Legendes.size(); ++i) {
    montrer(*Legendes[i], carte_.Legendes[i]);
    montrer(*Valeurs[i], carte_.Valeurs[i]);
  }
  for (size_t i = 0; i < Boutons.size(); ++i) {
    TLumSpeedButton& b = *Boutons[i];
    b.SetVisible(carte_.Boutons[i].Visible);
    b.SetDown(carte_.Boutons[i].Enfonce);
    b.Hint = TexteBaseVersEcran(TexteIdentitePersonne(carte_.Boutons[i].CleIndice));
  }
  // Rows have just been shown or hidden, so the stacked layout has to be computed again to close
  // or open their space.
  ReplacerControles(*this);
}

void TFicheAffichageInfosProfesseurIdentite::BasculerAutorisationProfesseur(TComponent* Sender) {
  auto* b = dynamic_cast<TLumSpeedButton*>(Sender);
  if (remplissage_ || b == nullptr) return;
  // The button has already changed state when the click arrives, so without the right it is
  // flipped back and nothing is written.
  if (!AvecDroitModifFicheProfesseur()) {
    TGardeDrapeau garde(remplissage_);
    b->SetDown(!b->Down());
    return;
  }
  // `Down()` is the state wanted after the click. Any answer other than yes counts as a refusal.
  AppliquerBasculeProfesseur(int32_t(b->Tag), Professeurs(), b->Down(), [](const std::string& texte) {
    return AfficherMessage(true, texte, "", kmConfirmation, 1 | 2) == reponseOui;
  });
  // Reads the base again, so a button raised by a refused withdrawal goes back down.
  RemplirIdentiteProfesseur();
}

void AfficherIdentiteProfesseur() {
  if (!CarteProfesseurAffichee || FicheAffichageInfosProfesseurIdentite == nullptr) return;
  TFicheAffichageInfosProfesseurIdentite& f = *FicheAffichageInfosProfesseurIdentite;
  f.RemplirIdentiteProfesseur();
  const std::vector<uint32_t> professeurs = f.Professeurs();
  const bool un = professeurs.size() == 1;
  f.GBIdentite->SetEnabled(un);
  f.GBCompte->SetEnabled(un);
  const bool voir = AvecDroitAccesPhotosEleves();
  f.PanelPhoto->SetVisible(voir && un);
  // The filling already placed the controls, but the photo panel's visibility changed after that,
  // so the layout runs a second time.
  ReplacerControles(f);
  if (!voir) return;
  // Cleared before loading, otherwise the previous teacher's picture would remain when this one
  // has none or it cannot be read.
  f.ImagePhoto->Picture().SetGraphic(nullptr);
  std::string flux;
  // Two rights apply: the first, tested above, shows the frame, and this one allows the picture to
  // be read. With the first alone the frame stays empty.
  if (un && AvecDroitPhotosEleves() && LirePhotoProfesseur(professeurs[0], flux) && !flux.empty()) {
    try {
      auto jpeg = std::make_unique<TJPEGImage>();
      jpeg->LoadFromBytes(TOctets(flux.begin(), flux.end()));
      f.ImagePhoto->Picture().SetGraphic(std::move(jpeg));
    } catch (const std::exception&) {
      // An unreadable file shows no picture.
    }
  }
}

void AfficherCarteProfesseur(TWinControl* Parent) {
  if (CarteProfesseurAffichee) return;
  // A window masked shortly before may still be waiting for release. It is taken off the queue and
  // deleted here, before the global pointer receives the new one.
  if (FicheAffichageInfosProfesseurIdentite && RetirerFicheALiberer(FicheAffichageInfosProfesseurIdentite)) {
    delete FicheAffichageInfosProfesseurIdentite;
    FicheAffichageInfosProfesseurIdentite = nullptr;
  }
  // Must be set before the refresh at the end, which returns at once while the flag is false.
  CarteProfesseurAffichee = true;
  FicheAffichageInfosProfesseurIdentite = new TFicheAffichageInfosProfesseurIdentite(&Application());
  TPanel& panneau = *FicheAffichageInfosProfesseurIdentite->PanelProfesseurIdentite;
  // Hidden during the change of parent, so the panel appears only once it is in its new place.
  panneau.Hide();
  panneau.SetParent(Parent);
  panneau.Show();
  // Lets other screens trigger a refresh through the hook. `MasquerCarteProfesseur` removes it
  // under the same name, so the two strings must stay equal.
  CrochetsEcrans().AfficherIdentiteProfesseur.Installer("EcnAffInfosProfesseurIdentite", AfficherIdentiteProfesseur);
  AfficherIdentiteProfesseur();
}

void MasquerCarteProfesseur() {
  if (!CarteProfesseurAffichee) return;
  // Cleared first, so a refresh arriving during the undocking does nothing.
  CarteProfesseurAffichee = false;
  CrochetsEcrans().AfficherIdentiteProfesseur.Retirer("EcnAffInfosProfesseurIdentite");
  TFicheAffichageInfosProfesseurIdentite* f = FicheAffichageInfosProfesseurIdentite;
  if (f == nullptr) return;
  f->PanelProfesseurIdentite->Hide();
  // The panel goes back to its own window before the release is queued, so it no longer depends on
  // the host screen's lifetime.
  f->PanelProfesseurIdentite->SetParent(f);
  f->PanelProfesseurIdentite->Show();
  // Released later rather than deleted here, so masking the card from one of its own events does
  // not destroy controls still in use.
  AjouterFicheALiberer(f, FicheAffichageInfosProfesseurIdentite);
}

void EnregistrerFicheAffichageInfosProfesseurIdentite() {
  EnregistrerDescriptionFiche("FicheAffichageInfosProfesseurIdentite", DescriptionCarteProf(), GestionnairesCarteProf());
}

}  // namespace korvale
