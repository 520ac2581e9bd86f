#pragma once
// A domain base served on loopback for one test: the base saved, its files open and in service,
// the server component listening, and two clients that connect as users of the test users
// base. The tables are registered by the test before `Servir()`. Process-wide state: one test
// at a time, from the test's thread.
#include <gtest/gtest.h>

#include <string>

#include "foundation/objects/RamasseMiettes.h"
#include "netbase/FormatterEssai.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "network/orders/ParametreSecuriteClientRadirir.h"
#include "network/orders/VclRadirir.h"
#include "network/transport/VclCommUdp.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/network/orders/ClientRadirirDeTest.h"
#include "tests/network/transport/AttenteBornee.h"

namespace korvale::essai {

class DomaineServi : public ::testing::Test {
 protected:
  explicit DomaineServi(const std::string& nomDossier) : dossier(nomDossier) {}
  // The base created with the registered tables, saved and put in service, and the server.
  void Servir() {
    base = CreerBaseDomaineDeTest(dossier / "Base.KOR");
    ASSERT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
    base->DonnerControle().DefinirEnService(true);
    ASSERT_TRUE(base->OuvrirFichiers({GOF_LectureEcriture}));
    PreparerServeurDonneesDeTest(serveur, securite, utilisateurs, attente, dossier.chemin.string());
    ASSERT_TRUE(serveur.ActiverRadirir());
  }
  // Both clients logged in.
  void Connecter() {
    ASSERT_EQ(premier.SeConnecter(boucle, serveur.TcpServeur().DonnerPortEcoute(), "ABC", "secret-abc"), 0);
    ASSERT_EQ(second.SeConnecter(boucle, serveur.TcpServeur().DonnerPortEcoute(), "DEF", "secret-def"), 0);
  }
  void TearDown() override {
    DefinirServeurDonnees(nullptr);
    DefinirNotificationsEnAttente(nullptr);
    serveur.DesactiverRadirir();
    ExecuterRamasseMiettes();
    base.reset();
    OublierDomaineDeTest();
  }
  const std::vector<uint8_t>& Notice(size_t i) { return second.recus[MessageNotificationModification][i]; }
  // Sends a request from the first client and waits for its answer and for `notices` notices in
  // all at the second; answers the answer's bytes.
  std::vector<uint8_t> RequeteServie(uint32_t code, uint32_t parametre, const std::string& donnees, size_t notices) {
    const size_t avant = premier.Nombre(CM_REPONDRE_REQUETE);
    premier.tcp.EnvoyerRequete({premier.cnx, DestConnexion}, code, static_cast<uint32_t>(donnees.size()),
                               reinterpret_cast<const uint8_t*>(donnees.data()), parametre);
    EXPECT_TRUE(AttendreBorne(boucle, [&] {
      return premier.Nombre(CM_REPONDRE_REQUETE) == avant + 1 && second.Nombre(MessageNotificationModification) == notices;
    }));
    return premier.recus[CM_REPONDRE_REQUETE].back();
  }

  TDossierEssai dossier;
  PBaseDomaineDeTest base;
  TBoucleEvenements boucle;
  UtilisateursDeTest utilisateurs;
  TBcRadirirDonnees serveur{boucle};
  TNotificationsEnAttente attente;
  TClassParametreSecuriteClientRadirir securite;
  ClientDeTest premier{boucle}, second{boucle};
};

}  // namespace korvale::essai
