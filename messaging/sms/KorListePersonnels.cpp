/*
 * Keeps the staff rows in one shared sort table and orders them by text keys computed from the
 * staff records. A build runs in a fixed order: create the table, add the rows, compute the keys,
 * then turn the selected positions into record numbers. Those positions refer to key 1, so they
 * mean something only once the keys are written. Column texts come from the current staff record,
 * which has to be read before they are asked for.
 */
#include "messaging/sms/KorListePersonnels.h"

#include "domain/reference/KorAgent.h"
#include "domain/reference/KorInfosAgent.h"
#include "ui/lists/TableDeTri.h"

namespace korvale {

namespace {

// The text of column `colonne` for the current staff member, empty for the columns that give no
// key (the password's among them).
std::string TexteColonnePersonnel(int32_t colonne) {
  const TArticleAgent& agent = AgentCourant();
  if (colonne <= 4) {
    switch (colonne) {
      case 1: return DonnerLibelleFonctionAgentCourant();
      case 2: return DonnerCiviliteAgentCourant();
      case 4: return agent.Prenom.Lire();
      default: return agent.Nom.Lire();  // 0 and 3
    }
  }
  // This column and those up to 4 do not need the separate details record, so they are answered
  // before it is read.
  if (colonne == 18) return DonnerLoginAgentCourant();
  TArticleInfosAgent infos{};
  // Without a details record the active-mail column still gives "z", the same key as an inactive
  // address, so both sort together after "b".
  if (!LireInfosAgent(agent.InfosAgent, infos)) return colonne == 16 ? "z" : "";
  switch (colonne) {
    case 5: return infos.Adresse1.Lire();
    case 6: return infos.Adresse2.Lire();
    case 7: return infos.Adresse3.Lire();
    case 8: return infos.Adresse4.Lire();
    case 9: return infos.CodePostal.Lire();
    case 10: return infos.Ville.Lire();
    case 11: return infos.Telephone.Lire();
    case 12: return infos.IndicatifSMS.Lire();
    case 13: return infos.NumeroSMS.Lire();
    // Bit 7 is dropped, so a stored 0x81 gives "1".
    case 14: return std::to_string(infos.AccepteSMS & 0x7F);
    case 15: return infos.EMail.Lire();
    case 16: return infos.EMailActif != 0 ? "b" : "z";
    default: return {};  // 17, 19 (the password), 20, 21
  }
}

}  // namespace

int32_t NumeroColonnePersonnel(const std::string& nom) {
  return NumeroColonneNommee(NOMS_COLONNES_PERSONNELS, nom);
}

void CalculerCleTriPersonnel(uint32_t agent, int32_t colonne, TTexteCourt<40>& cle) {
  std::string texte;
  // Once bit 7 is gone the number cannot be negative, so testing the upper bound is enough; 0x83
  // becomes column 3.
  colonne &= 0x7F;
  if (colonne < NOMBRE_COLONNES_PERSONNELS && EstArticleAgent(agent)) {
    TTableDomaine::TPosition position(TableAgent());
    if (LireArticleXi(TableAgent().Xi(), agent)) texte = TexteColonnePersonnel(colonne);
  }
  ChaineVersCleDeTri(texte, cle);
  // Tests the finished key rather than the text, which covers a missing record and a column
  // without key alike.
  if (cle.Lire().empty()) cle.Ecrire("zzzz");
}

TListePersonnels::~TListePersonnels() { LibererTableDeTri(Table); }

TListePersonnels& ListePersonnels() {
  static TListePersonnels liste;
  return liste;
}

void CreerTablePersonnels() { CreerTableDeTri(ListePersonnels().Table); }

void DetruireTablePersonnels() {
  LibererTableDeTri(ListePersonnels().Table);
  // The count and the selection described the released table, so they go with it.
  ListePersonnels().NombreLignes = 0;
  ListePersonnels().Selection.clear();
}

void RemplirTablePersonnels() {
  PXi table = ListePersonnels().Table;
  if (table == nullptr) return;
  if (TableAgent().Xi() != nullptr) {
    for (uint32_t agent : TableAgent().Numeros()) {
      TLigneDeTri& ligne = LigneDeTri(table);
      // The same buffer serves for each added row; clearing it keeps the previous row's keys out
      // of the new one.
      ligne = TLigneDeTri{};
      ligne.Numero = static_cast<int32_t>(agent);
      AjouterXi(table);
    }
  }
  CalculerClesTriPersonnels();
}

void CalculerClesTriPersonnels() {
  TListePersonnels& liste = ListePersonnels();
  if (liste.Table == nullptr) return;
  const int32_t colonne = NumeroColonnePersonnel(liste.ColonneTri);
  const uint32_t nombre = DonnerNombreArticlesXi(liste.Table);
  // Rewriting a row moves it in key 1: walk by key 2 (the record number), which stays.
  for (uint32_t position = 1; position <= nombre; ++position) {
    if (!PositionnerXi(liste.Table, 2, position)) break;
    TLigneDeTri& ligne = LigneDeTri(liste.Table);
    const auto agent = static_cast<uint32_t>(ligne.Numero);
    // A row whose staff member no longer exists keeps its former keys and is still part of
    // NombreLignes.
    if (!EstArticleAgent(agent)) continue;
    // An unknown sort column gives the rows the same first key, which leaves the order to the name
    // in the second.
    if (colonne >= 0)
      CalculerCleTriPersonnel(agent, colonne, ligne.Cle1);
    else
      ligne.Cle1.Ecrire("zzzz");
    CalculerCleTriPersonnel(agent, 0, ligne.Cle2);
    ModifierXi(liste.Table);
  }
  liste.NombreLignes = static_cast<int32_t>(nombre);
}

void ConstruireListePersonnels(const std::vector<uint32_t>& lignesSelectionnees) {
  CreerTablePersonnels();
  RemplirTablePersonnels();
  ActualiserSelectionPersonnels(lignesSelectionnees);
}

uint32_t DonnerPersonnelALaLigne(uint32_t position) {
  PXi table = ListePersonnels().Table;
  TLigneDeTri ligne{};
  if (table == nullptr || CopierArticleALaPositionXi(table, 1, position, &ligne) == 0) return 0;
  const auto agent = static_cast<uint32_t>(ligne.Numero);
  // The result 0 thus covers a missing table, a position without row and a row whose staff member
  // is gone.
  return EstArticleAgent(agent) ? agent : 0;
}

void ActualiserSelectionPersonnels(const std::vector<uint32_t>& lignesSelectionnees) {
  TListePersonnels& liste = ListePersonnels();
  // The selection is replaced, not extended; a position given twice is stored twice.
  liste.Selection.clear();
  for (uint32_t position : lignesSelectionnees)
    if (const uint32_t agent = DonnerPersonnelALaLigne(position); agent != 0) liste.Selection.push_back(agent);
}

}  // namespace korvale
