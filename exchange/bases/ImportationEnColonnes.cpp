#include "exchange/bases/ImportationEnColonnes.h"

#include <algorithm>

#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/ModulesRessources.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "toolkit/ui/Menus.h"

namespace korvale {

namespace {

std::string MajusculesNomProgramme(std::string texte) {
  for (char& c : texte)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return texte;
}

// "LUM", "KORVALE" or "Quorvantis" after the program's file name.
std::string NomProduitProgramme() {
  std::string nom = DonnerCheminProgramme();
  const size_t barre = nom.find_last_of('/');
  if (barre != std::string::npos) nom.erase(0, barre + 1);
  const size_t point = nom.find_last_of('.');
  if (point != std::string::npos) nom.erase(point);
  nom = MajusculesNomProgramme(nom);
  if (nom.find("LUM") != std::string::npos) return "LUM";
  if (nom.find("KOR") != std::string::npos) return "KORVALE";
  return "Quorvantis";
}

}  // namespace

TImportationEnColonnes::TImportationEnColonnes() : NomProduit(NomProduitProgramme()) {}

// --- Declaration ---

template <class T>
T* AjouterChampDe(TImport& import, std::unique_ptr<T> champ) {
  T* resultat = champ.get();
  import.AjouterChamp(std::move(champ));
  return resultat;
}

TChampStdString* TImportationEnColonnes::AjouterChaine(const std::string& nom, bool obligatoire,
                                                       const std::string& titreColonne, const std::string& libelle,
                                                       int32_t longueurMax, bool supprimerEspaces,
                                                       const std::string& defaut) {
  auto champ = std::make_unique<TChampStdString>(nom, obligatoire, titreColonne, libelle);
  champ->LongueurMax = longueurMax;
  champ->SupprimerEspaces = supprimerEspaces;
  champ->Defaut = defaut;
  champ->AutoriserVide = !obligatoire;
  return AjouterChampDe(*this, std::move(champ));
}

TChampStringListe* TImportationEnColonnes::AjouterListe(const std::string& nom, bool obligatoire,
                                                        const std::string& titreColonne, const std::string& libelle,
                                                        int32_t longueurMaxElement) {
  auto champ = std::make_unique<TChampStringListe>(nom, obligatoire, titreColonne, libelle);
  champ->LongueurMaxElement = longueurMaxElement;
  champ->SupprimerEspaces = true;
  champ->AutoriserVide = !obligatoire;
  return AjouterChampDe(*this, std::move(champ));
}

TChampStringTelephone* TImportationEnColonnes::AjouterTelephone(const std::string& nom, bool obligatoire,
                                                                const std::string& titreColonne,
                                                                const std::string& libelle, int32_t longueurMax,
                                                                bool supprimerEspaces) {
  auto champ = std::make_unique<TChampStringTelephone>(nom, obligatoire, titreColonne, libelle);
  champ->LongueurMax = longueurMax;
  champ->SupprimerEspaces = supprimerEspaces;
  champ->AutoriserVide = !obligatoire;
  return AjouterChampDe(*this, std::move(champ));
}

TChampStringDate* TImportationEnColonnes::AjouterDate(const std::string& nom, bool obligatoire,
                                                      const std::string& titreColonne, const std::string& libelle,
                                                      TDateTime defaut, TDateTime minimum, TDateTime maximum) {
  auto champ = std::make_unique<TChampStringDate>(nom, obligatoire, titreColonne, libelle);
  champ->Defaut = champ->Valeur = defaut;
  champ->Minimum = minimum;
  champ->Maximum = maximum;
  return AjouterChampDe(*this, std::move(champ));
}

TChampStringBoolean* TImportationEnColonnes::AjouterBooleen(const std::string& nom, bool obligatoire,
                                                            const std::string& titreColonne,
                                                            const std::string& libelle, bool defaut) {
  auto champ = std::make_unique<TChampStringBoolean>(nom, obligatoire, titreColonne, libelle);
  champ->DefinirDefaut(defaut);
  champ->AutoriserVide = !obligatoire;
  champ->Vider();
  return AjouterChampDe(*this, std::move(champ));
}

TChampStdString* TImportationEnColonnes::AjouterIdentifiant(const std::string& nom, bool obligatoire,
                                                            const std::string& titreColonne,
                                                            const std::string& libelle, const std::string& defaut) {
  return AjouterChaine(nom, obligatoire, titreColonne, libelle, 32, true, defaut);
}

TChampStdString* TImportationEnColonnes::AjouterMotDePasse(const std::string& nom, bool obligatoire,
                                                           const std::string& titreColonne,
                                                           const std::string& libelle, const std::string& defaut) {
  return AjouterChaine(nom, obligatoire, titreColonne, libelle, 12, true, defaut);
}

TChampStringDouble* TImportationEnColonnes::AjouterReel(const std::string& nom, bool obligatoire,
                                                        const std::string& titreColonne, const std::string& libelle,
                                                        double defaut) {
  auto champ = std::make_unique<TChampStringDouble>(nom, obligatoire, titreColonne, libelle);
  champ->Defaut = champ->Valeur = defaut;
  return AjouterChampDe(*this, std::move(champ));
}

TChampStdStringMulti* TImportationEnColonnes::AjouterMulti(const std::string& nom, const std::string& titreColonne,
                                                           const std::string& libelle, char separateur,
                                                           std::vector<std::string> noms,
                                                           std::vector<int32_t> longueurs) {
  auto champ = std::make_unique<TChampStdStringMulti>(nom, false, titreColonne, libelle);
  champ->DefinirSousChamps(separateur, std::move(noms), std::move(longueurs));
  return AjouterChampDe(*this, std::move(champ));
}

TChampEnumString* TImportationEnColonnes::AjouterEnumere(const std::string& nom, bool obligatoire,
                                                         const std::string& titreColonne, const std::string& libelle,
                                                         std::vector<std::pair<std::string, int32_t>> valeurs,
                                                         const std::string& defaut) {
  auto champ = std::make_unique<TChampEnumString>(nom, obligatoire, titreColonne, libelle);
  champ->Valeurs = std::move(valeurs);
  champ->Defaut = champ->Valeur = defaut;
  champ->AutoriserVide = !obligatoire;
  return AjouterChampDe(*this, std::move(champ));
}

TChampImportExportComposite* TImportationEnColonnes::AjouterEnsemble(const std::string& nom,
                                                                     const std::string& libelle,
                                                                     const std::vector<std::string>& nomsChamps,
                                                                     bool afficherLibelle) {
  std::vector<std::unique_ptr<TChampImportExport>> champs;
  for (const auto& nomChamp : nomsChamps)
    if (auto champ = ExtraireChamp(nomChamp)) champs.push_back(std::move(champ));
  auto ensemble = std::make_unique<TChampImportExportComposite>(nom, std::move(champs), false);
  ensemble->Libelle = libelle;
  ensemble->AfficherLibelle = afficherLibelle;
  return AjouterChampDe(*this, std::move(ensemble));
}

// --- Readers ---

template <class T>
T* TImportationEnColonnes::ChampDeGenre(const std::string& nom) const {
  auto* champ = dynamic_cast<T*>(TrouverChamp(nom));
  if (champ == nullptr) throw Exception("Champ d'import inconnu ou d'un autre type : " + nom);
  return champ;
}

std::string TImportationEnColonnes::ValeurChaine(const std::string& nom) const {
  return ChampDeGenre<TChampStdString>(nom)->Valeur;
}

bool TImportationEnColonnes::ValeurBooleen(const std::string& nom) const {
  return ChampDeGenre<TChampStringBoolean>(nom)->ValeurBooleenne;
}

TDateTime TImportationEnColonnes::ValeurDate(const std::string& nom) const {
  return ChampDeGenre<TChampStringDate>(nom)->Valeur;
}

double TImportationEnColonnes::ValeurReel(const std::string& nom) const {
  return ChampDeGenre<TChampStringDouble>(nom)->Valeur;
}

int32_t TImportationEnColonnes::ValeurEnumeree(const std::string& nom) const {
  const auto* champ = ChampDeGenre<TChampEnumString>(nom);
  return champ->DonnerValeurAssociee(champ->Valeur);
}

bool TImportationEnColonnes::EstRenseigne(const std::string& nom) const {
  const TChampImportExport* champ = TrouverChamp(nom);
  return champ != nullptr && !champ->EstVide();
}

bool TImportationEnColonnes::EstChampSpecifie(const std::string& nom, const TCorrespondanceImport* correspondance) const {
  if (correspondance == nullptr) return false;
  const TChampImportExport* champ = TrouverChamp(nom);
  if (champ == nullptr) return false;
  if (const auto* ensemble = dynamic_cast<const TChampImportExportComposite*>(champ))
    return ensemble->UnSousChampSpecifie(*correspondance) && ensemble->VerifierComplet(nullptr);
  return champ->EstSpecifie(*correspondance);
}

namespace {
// A set is filled when one of its fields is (a set itself is never empty).
bool EstChampRempli(const TChampImportExport& champ) {
  if (const auto* ensemble = dynamic_cast<const TChampImportExportComposite*>(&champ)) {
    for (int32_t i = 0; i < ensemble->NombreSousChamps(); ++i)
      if (EstChampRempli(*ensemble->SousChamp(i))) return true;
    return false;
  }
  return !champ.EstVide();
}
}  // namespace

bool TImportationEnColonnes::UnChampFacultatifRenseigne() const {
  for (int32_t i = 0; i < NombreChamps(); ++i) {
    const TChampImportExport* champ = Champ(i);
    if (!champ->EstObligatoireEnChaine() && EstChampRempli(*champ)) return true;
  }
  return false;
}

void TImportationEnColonnes::DefinirCheminChamp(const std::string& nom, std::vector<std::string> chemin) {
  TChampImportExport* champ = TrouverChamp(nom);
  if (champ == nullptr) throw Exception("Champ d'import inconnu : " + nom);
  champ->DefinirChemin(std::move(chemin));
}

std::string TImportationEnColonnes::JoindreNoms(const std::vector<std::string>& noms) {
  std::string resultat;
  for (size_t i = 0; i < noms.size(); ++i) resultat += (i > 0 ? "." : "") + noms[i];
  return resultat;
}

// --- Counters and report ---

void TImportationEnColonnes::Compter(const std::string& libelle, int32_t n, int decalage) {
  uint32_t& mot = Compteurs[libelle.substr(0, 255)];
  const uint32_t compte = ((mot >> decalage) + static_cast<uint32_t>(n)) & 0xFFFFu;
  mot = (mot & ~(0xFFFFu << decalage)) | (compte << decalage);
}

void TImportationEnColonnes::CompterCreation(const std::string& libelle, int32_t n) { Compter(libelle, n, 0); }

void TImportationEnColonnes::CompterModification(const std::string& libelle, int32_t n) { Compter(libelle, n, 16); }

std::string TImportationEnColonnes::AfficherBilan() {
  std::string texte;
  if (Compteurs.empty()) {
    texte = "Aucune donn\xE9" "e import\xE9" "e.";
  } else {
    const auto it = Compteurs.find(LibelleDonnees.substr(0, 255));
    const int32_t c = it != Compteurs.end() ? static_cast<int32_t>(it->second & 0xFFFFu) : 0;
    const int32_t m = it != Compteurs.end() ? static_cast<int32_t>(it->second >> 16) : 0;
    if (c > 0 && m == 0)
      texte = FormaterTexte("%0:s a import\xE9 avec succ\xE8s %1:d %2:s.", {NomProduit, c, LibelleDonnees});
    else if (c == 0 && m > 0)
      texte = FormaterTexte("%0:s a modifi\xE9 avec succ\xE8s %1:d %2:s.", {NomProduit, m, LibelleDonnees});
    else
      texte = FormaterTexte("%0:s a import\xE9 %1:d %2:s et modifi\xE9 %3:d %4:s avec succ\xE8s.",
                            {NomProduit, c, LibelleDonnees, m, LibelleDonnees});
    // The other labels follow whenever there is one, also when the kind's own label counted nothing.
    if (Compteurs.size() > (it != Compteurs.end() ? 1u : 0u)) {
      texte += std::string(FinLigneImport) + "Pour cela il a cr\xE9\xE9 :";
      for (const auto& [libelle, mot] : Compteurs) {
        if (it != Compteurs.end() && libelle == it->first) continue;
        texte += FinLigneImport + FormaterTexte("%d %s%s", {static_cast<int32_t>(mot & 0xFFFFu), libelle, ","});
      }
      texte.back() = '.';
    }
  }
  AfficherMessage(true, texte, "", kmInformation, bmOk);
  Compteurs.clear();
  return texte;
}

// --- Preview ---

int32_t TImportationEnColonnes::Simuler(TImportSimulation& simulation, TSourceImport& source) {
  struct TEnSimulation {
    bool& drapeau;
    explicit TEnSimulation(bool& d) : drapeau(d) { drapeau = true; }
    ~TEnSimulation() { drapeau = false; }
  } enSimulation(EnSimulation);
  simulation.RangsColonnes.clear();
  simulation.NbErreursCorrespondance = 0;
  simulation.ErreursCorrespondance.clear();
  try {
    VerifierCorrespondance(simulation.CorrespondanceReelle);
  } catch (const ERapportErreurCorrespondance& e) {
    simulation.NbErreursCorrespondance = e.NbErreurs;
    for (size_t i = 0; i < e.Lignes.size(); ++i)
      simulation.ErreursCorrespondance += (i > 0 ? FinLigneImport : "") + e.Lignes[i];
  }
  return simulation.Importer(source, simulation.CorrespondanceColonnes);
}

void TImportSimulation::DeclarerChamps() {
  for (int32_t i = 0; i < CorrespondanceReelle.Nombre(); ++i) {
    const std::string& colonne = CorrespondanceReelle.NomColonne(i);
    auto champ = std::make_unique<TChampStdString>(colonne, false, "", "");
    CorrespondanceColonnes.Associer(colonne, champ.get());
    AjouterChamp(std::move(champ));
  }
}

void TImportSimulation::ImporterLigne(int32_t rang, TCorrespondanceImport&) {
  if (RangsColonnes.empty())
    for (int32_t i = 0; i < NombreChamps(); ++i) RangsColonnes[CorrespondanceColonnes.NomColonneDe(Champ(i))] = i;
  ImportReel.ViderChamps();
  const size_t n = static_cast<size_t>(NombreChamps());
  Lignes.push_back(std::make_unique<TInfosVisualisationLigne>(n + 1));
  TInfosVisualisationLigne& ligne = *Lignes.back();
  std::string rejets;
  for (size_t i = 0; i < n; ++i) {
    TypeInfosVisualisationCellule& cellule = ligne.Cellules[i + 1];
    const std::string& colonne = CorrespondanceColonnes.NomColonneDe(Champ(static_cast<int32_t>(i)));
    cellule.Texte = static_cast<const TChampStdString*>(Champ(static_cast<int32_t>(i)))->Valeur;
    TChampImportExport* champ = CorrespondanceReelle.ChampDe(colonne);
    if (champ == nullptr) continue;
    try {
      champ->Importer(cellule.Texte, 0);
    } catch (const EExceptionImportStatut& e) {
      cellule.Statut = e.Statut;
      cellule.Message = e.Message();
    } catch (const Exception& e) {
      cellule.Statut = 4;
      cellule.Message = e.Message();
    }
    if (cellule.Statut == 4) rejets += (rejets.empty() ? "" : FinLigneImport) + cellule.Message;
  }
  TypeInfosVisualisationCellule& resume = ligne.Cellules[0];
  if (NbErreursCorrespondance > 0) {
    resume.Statut = 5;
    resume.Message = ErreursCorrespondance;
  } else if (!rejets.empty()) {
    resume.Statut = 4;
    resume.Message = rejets;
  }
  if (resume.Statut != 0) return;
  for (size_t i = 0; i < n; ++i) {
    const std::string& colonne = CorrespondanceColonnes.NomColonneDe(Champ(static_cast<int32_t>(i)));
    const TChampImportExport* champ = CorrespondanceReelle.ChampDe(colonne);
    std::string message;
    if (champ == nullptr || champ->VerifierEnsemble(&message)) continue;
    ligne.Cellules[i + 1].Statut = 1;
    ligne.Cellules[i + 1].Message = message;
  }
  try {
    ImportReel.ImporterLigne(rang, CorrespondanceReelle);
  } catch (const EExceptionImportStatut& e) {
    resume.Statut = e.Statut;
    resume.Message = e.Message();
  } catch (const Exception& e) {
    resume.Statut = 4;
    resume.Message = e.Message();
  }
}

void TImportSimulation::DonnerInfosCellule(const std::string& colonne, int32_t ligne, std::string* message,
                                           uint8_t* statut, std::string* texte) const {
  const auto rang = RangsColonnes.find(colonne);
  if (ligne < 1 || ligne > NombreLignes() || rang == RangsColonnes.end()) return;
  const TInfosVisualisationLigne& infos = *Lignes[static_cast<size_t>(ligne - 1)];
  const TypeInfosVisualisationCellule& cellule = infos.Cellules.at(static_cast<size_t>(rang->second) + 1);
  if (texte != nullptr) *texte = cellule.Texte;
  const TypeInfosVisualisationCellule& source = infos.Cellules[0].Statut != 0 ? infos.Cellules[0] : cellule;
  if (statut != nullptr) *statut = source.Statut;
  if (message != nullptr) *message = source.Message;
}

// --- Field menu ---

namespace {

void AjouterItemChamp(TMenuItem* niveau, TChampImportExport* champ, const TNotifyEvent& surClic) {
  auto* item = new TMenuItem(nullptr);
  item->Caption = "  " + champ->Libelle;
  item->Tag = reinterpret_cast<intptr_t>(champ);
  item->OnClick = surClic;
  niveau->Add(item);
}

TMenuItem* SousMenu(TMenuItem* niveau, const std::string& libelle) {
  const std::string cherche = SupprimerEspacesImport(libelle);
  for (int i = 0; i < niveau->Count(); ++i)
    if (ComparerTextesSansCasse(SupprimerEspacesImport(niveau->Items(i)->Caption), cherche) == 0)
      return niveau->Items(i);
  auto* item = new TMenuItem(nullptr);
  item->Caption = "  " + libelle;
  niveau->Add(item);
  return item;
}

void AjouterChampAuMenu(TMenuItem* menu, TChampImportExport* champ, const TNotifyEvent& surClic) {
  if (auto* ensemble = dynamic_cast<TChampImportExportComposite*>(champ)) {
    for (int32_t i = 0; i < ensemble->NombreSousChamps(); ++i) AjouterChampAuMenu(menu, ensemble->SousChamp(i), surClic);
    return;
  }
  std::vector<std::string> chemin;
  champ->DonnerChemin(chemin);
  TMenuItem* niveau = menu;
  for (const auto& libelle : chemin) niveau = SousMenu(niveau, libelle);
  AjouterItemChamp(niveau, champ, surClic);
}

}  // namespace

void RemplirMenuChamps(const TImport& import, TMenuItem* menu, const TNotifyEvent& surClic) {
  if (menu == nullptr) return;
  menu->Clear();
  auto* ignore = new TMenuItem(nullptr);
  ignore->Caption = "  " + TraduireCleOuDefaut("KorImportChampIgnore", "Champ ignor\xE9");
  ignore->OnClick = surClic;
  menu->Add(ignore);
  auto* separateur = new TMenuItem(nullptr);
  separateur->Caption = "-";
  menu->Add(separateur);
  for (int32_t i = 0; i < import.NombreChamps(); ++i) AjouterChampAuMenu(menu, import.Champ(i), surClic);
}

}  // namespace korvale
