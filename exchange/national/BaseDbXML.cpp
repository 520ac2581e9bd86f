#include "exchange/national/BaseDbXML.h"

#include <algorithm>

namespace korvale {

TErreurStatut* CreerStatut(const std::string& message, TypeStatutErreur code) {
  return new TErreurStatut(message, code);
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
