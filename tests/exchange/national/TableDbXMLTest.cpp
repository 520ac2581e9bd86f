// The records of an XML import table, kept by a table of the object database: record order,
// searches by the exact text of an index's field, a changed key written back, the transfer in
// the order of an index.
#include "exchange/national/BaseDbXML.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/objects/Fondation.h"

namespace korvale {
namespace {

// Import record whose one field is a code. The test sets Code itself, so records enter the table
// without any XML being read, and the transfer writes to a list in place of the school records.
class TArticleCodeEssai : public TArticleDbXML {
 public:
  using TArticleDbXML::TArticleDbXML;
  TErreurStatut* Convertir(int32_t, const std::string& texte) override {
    Code = texte;
    return nullptr;
  }
  std::string DonnerTexteChamp(int32_t champ) const override {
    // Field 1 is the code and is what the ParCode index reads; other field numbers are left to the
    // base class.
    return champ == 1 ? Code : TArticleDbXML::DonnerTexteChamp(champ);
  }
  TErreurStatut* TransfererDansBase() override {
    Ordre->push_back(Code);
    // The number is the record's rank in the transfer, from 1, since the code was pushed just
    // before: the fourth record transferred gets 4.
    NumeroArticleTableXi = static_cast<uint32_t>(Ordre->size());
    return nullptr;
  }
  std::string Code;
  // Points to a list the test owns. It has to be set before the transfer, which uses it without a
  // null check.
  std::vector<std::string>* Ordre = nullptr;
};

class TClasseCodeEssai : public TClasseArticleDbXML {
 public:
  std::string Nom() const override { return "TArticleCodeEssai"; }
  TArticleDbXML* CreerArticle() const override { return new TArticleCodeEssai(*this); }
  void DeclarerIndex(TTableDbXML& table) const override { table.DefinirIndex("ParCode", 1); }
};

class TTableCodeEssai : public TTableDbXML {
 public:
  using TTableDbXML::TTableDbXML;
  // Index 2 is ParCode, the only one declared here; index 1 searches the numbers given by the
  // transfer.
  int32_t DonnerIndexTransfert() override { return 2; }
};

class TBaseCodeEssai : public TBaseDbXML {
 public:
  std::vector<std::unique_ptr<TFichierXML>> DeclarerFichiers() override { return {}; }
  void DeclarerTables() override {}
  bool ChoisirFichiers(std::vector<std::unique_ptr<TFichierXML>>&, const std::string&) override { return true; }
  bool DoitTransferer() override { return true; }
  bool PeutImporter() override { return true; }
  TErreurStatut* ApresTransfertReussi() override { return nullptr; }
};

TEST(TableDbXML, RecordsAreFoundByTheExactTextOfTheirKeyAsLastWrittenAndTransferredInIndexOrder) {
  InitialiserFondation();
  static const TClasseCodeEssai classe;
  TBaseCodeEssai base;
  TTableDbXML* table = base.AjouterTable(new TTableCodeEssai(classe, base));
  std::vector<std::string> ordre;
  std::vector<TArticleCodeEssai*> articles;
  for (const char* code : {"6A", "6a", "6A", "4C"}) {
    auto* a = static_cast<TArticleCodeEssai*>(classe.CreerArticle());
    a->Code = code;
    a->Ordre = &ordre;
    ASSERT_EQ(table->Inserer(a), nullptr);
    articles.push_back(a);
  }
  ASSERT_EQ(table->Nombre(), 4);
  EXPECT_EQ(table->Article(1), articles[1]);
  // Positions start at 0, so with four records 3 is the last valid one.
  EXPECT_THROW(table->Article(4), std::out_of_range);
  // With records already in the table, a further index is refused.
  EXPECT_THROW(table->DefinirIndex("Tardif", 1), std::logic_error);

  struct Cas {
    const char* cle;
    std::vector<int> trouves;
  };
  const auto verifier = [&](const std::vector<Cas>& cas) {
    for (const Cas& c : cas) {
      SCOPED_TRACE(c.cle);
      std::vector<TArticleDbXML*> attendus;
      for (int i : c.trouves) attendus.push_back(articles[size_t(i)]);
      EXPECT_EQ(table->Chercher(table->NumeroIndex("ParCode"), c.cle), attendus);
    }
  };
  // Equal keys all come back, in insertion order. Case counts, the prefix "6" doesn't match "6A",
  // and an empty key finds nothing.
  verifier({{"6A", {0, 2}}, {"6a", {1}}, {"6", {}}, {"4C", {3}}, {"", {}}});
  // Index numbers outside 1 and 2 give an empty result, not an exception.
  EXPECT_TRUE(table->Chercher(0, "6A").empty());
  EXPECT_TRUE(table->Chercher(3, "6A").empty());

  // A changed key is found under its new text only once written back.
  articles[0]->Code = "3B";
  ASSERT_EQ(table->Modifier(articles[0]), nullptr);
  verifier({{"6A", {2}}, {"3B", {0}}});

  EXPECT_EQ(table->Transferer(), nullptr);
  // Byte order would put "6A" before "6a". The expected order has "6a" first, which is also the
  // order in which those two were inserted.
  EXPECT_EQ(ordre, (std::vector<std::string>{"3B", "4C", "6a", "6A"}));
  // The school records' numbers the transfer gave are searchable by index 1.
  EXPECT_EQ(table->Chercher(1, "4"), std::vector<TArticleDbXML*>{articles[2]});
}

}  // namespace
}  // namespace korvale
