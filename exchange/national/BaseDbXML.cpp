#include "exchange/national/BaseDbXML.h"

#include <algorithm>

namespace korvale {

TErreurStatut* CreerStatut(const std::string& message, TypeStatutErreur code) {
  return new TErreurStatut(message, code);
}

TTableDbXML::TTableDbXML(const TClasseArticleDbXML& classe, TBaseDbXML& base) : Classe(classe), Base(base) {
  classe.DeclarerIndex(*this);
}

int32_t TTableDbXML::DefinirIndex(const std::string& nom, int32_t champ) {
  index_.emplace_back(nom, champ);
  return static_cast<int32_t>(index_.size());
}

int32_t TTableDbXML::NumeroIndex(const std::string& nom) const {
  for (size_t i = 0; i < index_.size(); ++i)
    if (index_[i].first == nom) return static_cast<int32_t>(i + 1);
  return 0;
}

std::vector<TArticleDbXML*> TTableDbXML::Chercher(int32_t index, const std::string& cle) const {
  std::vector<TArticleDbXML*> trouves;
  if (index < 1 || static_cast<size_t>(index) > index_.size()) return trouves;
  const int32_t champ = index_[static_cast<size_t>(index - 1)].second;
  for (TArticleDbXML* article : articles_)
    if (article->DonnerTexteChamp(champ) == cle) trouves.push_back(article);
  return trouves;
}

TTableDbXML::~TTableDbXML() {
  for (auto it = articles_.rbegin(); it != articles_.rend(); ++it) (*it)->Free();
}

TErreurStatut* TTableDbXML::Inserer(TArticleDbXML* article) {
  articles_.push_back(article);
  return nullptr;
}

void TPatienceImportSansFenetre::DefinirPosition(int32_t position) {
  position_ = std::clamp(position, 0, std::max(maximum_, 0));
}

TBaseDbXML::~TBaseDbXML() {
  for (auto it = tables_.rbegin(); it != tables_.rend(); ++it) (*it)->Free();
}

IPatienceImport& TBaseDbXML::DonnerFichePatience() {
  if (!patience_) patience_ = std::make_unique<TPatienceImportSansFenetre>();
  return *patience_;
}

TTableDbXML* TBaseDbXML::AjouterTable(TTableDbXML* table) {
  tables_.push_back(table);
  return table;
}

TTableDbXML* TBaseDbXML::DonnerTable(const TClasseArticleDbXML* classe) const {
  for (TTableDbXML* table : tables_)
    if (&table->Classe == classe) return table;
  return nullptr;
}

void TBaseDbXML::Tracer(uint8_t genre, const std::string& texte, bool affiche) {
  if (!AvecTraces) return;
  static const char* const kPrefixesTrace[] = {"", "WARNING : ", "ERREUR : "};
  const std::string ligne = std::string(kPrefixesTrace[std::min<uint8_t>(genre, 2)]) + texte;
  LignesTrace.push_back(ligne);
  if (affiche && texte != dernierAffiche_) {
    dernierAffiche_ = texte;
    DonnerFichePatience().AjouterTrace(ligne);
  }
}

void TBaseDbXML::TracerResultat(const TErreurStatut* statut) {
  if (!statut || statut->Statut() < 64) return;
  const TypeStatutErreur code = statut->Statut();
  const uint8_t genre = (code & kStatutErreur) ? 2 : (code & 8) ? 1 : 0;
  Tracer(genre, const_cast<TErreurStatut*>(statut)->DonnerMessage(), (code & 128) != 0);
}

void TBaseDbXML::AvancerProgression() {
  IPatienceImport& patience = DonnerFichePatience();
  patience.DefinirPosition(patience.Position() + 1);
}

}  // namespace korvale
