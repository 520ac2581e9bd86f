#pragma once
// The SMS gateway peer (tests/peers/sms_gateway.py) for the SMS tests: started with the
// scrambler's keys and its answers, the gateway settings of `registre` pointed at it, and the
// requests it logged read back.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "messaging/sms/GestionSMS.h"
#include "tests/peers/PairDeTest.h"

namespace korvale::essai {

// A request as the peer logged it.
struct TRequeteRecue {
  std::vector<std::string> EnTete;  // path, version, agent, accept, type, cookie, proxy, declaration
  std::vector<std::pair<std::string, std::string>> Attributs;
  std::vector<std::vector<std::string>> SMS;  // identifier, number, text (UTF-8)
  std::string Erreur;
};

// The keys the tests share with the peer.
inline TParametresPasserelleSMS ClesDeTest() {
  TParametresPasserelleSMS cles;
  cles.Graine = 0x1D2C;
  cles.Multiplicateur = 40503;
  cles.Addende = 12345;
  return cles;
}

class TPasserelleDeTest {
 public:
  // `reponses`: the peer's --answers; `autres`: further arguments.
  TPasserelleDeTest(const std::filesystem::path& journal, TBaseRegistre& registre, const std::string& reponses,
                    const std::vector<std::string>& autres = {})
      : journal_(journal) {
    std::filesystem::remove(journal_);
    const TParametresPasserelleSMS cles = ClesDeTest();
    std::vector<std::string> args = {journal_.string(), "--seed", std::to_string(cles.Graine), "--mult",
                                     std::to_string(cles.Multiplicateur), "--add", std::to_string(cles.Addende),
                                     "--answers", reponses};
    args.insert(args.end(), autres.begin(), autres.end());
    pair_ = std::make_unique<TPairDeTest>("sms_gateway.py", args);
    TParametresPasserelleSMS p = cles;
    p.Adresse = "http://127.0.0.1:" + std::to_string(pair_->Port());
    p.Client = "C-0042";
    ok_ = pair_->Port() != 0 && EnregistrerParametresPasserelleSMS(p, registre);
  }
  ~TPasserelleDeTest() {
    pair_.reset();
    std::filesystem::remove(journal_);
  }
  bool Pret() const { return ok_; }
  uint16_t Port() const { return pair_->Port(); }

  std::vector<TRequeteRecue> Requetes() const {
    std::vector<TRequeteRecue> requetes;
    std::ifstream f(journal_);
    for (std::string ligne; std::getline(f, ligne);) {
      const std::vector<std::string> c = Decouper(ligne);
      if (c[0] == "REQUETE")
        requetes.push_back({{c.begin() + 1, c.end()}, {}, {}, {}});
      else if (requetes.empty() || c.size() < 2)
        continue;
      else if (c[0] == "ATTRIBUT")
        requetes.back().Attributs.emplace_back(c[1], c.size() > 2 ? c[2] : "");
      else if (c[0] == "SMS")
        requetes.back().SMS.push_back({c.begin() + 1, c.end()});
      else if (c[0] == "ERREUR")
        requetes.back().Erreur = c[1];
    }
    return requetes;
  }

 private:
  static std::vector<std::string> Decouper(const std::string& ligne) {
    std::vector<std::string> champs;
    size_t debut = 0;
    for (size_t p; (p = ligne.find('\t', debut)) != std::string::npos; debut = p + 1)
      champs.push_back(ligne.substr(debut, p - debut));
    champs.push_back(ligne.substr(debut));
    return champs;
  }
  std::filesystem::path journal_;
  std::unique_ptr<TPairDeTest> pair_;
  bool ok_ = false;
};

}  // namespace korvale::essai
