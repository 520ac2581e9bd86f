#include "network/transport/VclCommIp.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "network/transport/VclProtocole.h"
#include "platform/BaseRegistre.h"
#include "platform/BoucleEvenements.h"
#include "platform/SocketsIp.h"

namespace korvale {

namespace {
constexpr size_t LongueurMaximaleNomOrdre = 50;
constexpr size_t LongueurMaximaleNomHote = 31;
constexpr size_t PositionNomHote = 51;

std::string Hexa(uint32_t valeur) {
  char texte[16];
  std::snprintf(texte, sizeof texte, "%x", valeur);
  return texte;
}
}  // namespace

std::string TexteAdresseIp(uint32_t adresse) {
  return std::to_string(adresse & 0xFF) + "." + std::to_string((adresse >> 8) & 0xFF) + "." +
         std::to_string((adresse >> 16) & 0xFF) + "." + std::to_string(adresse >> 24);
}

TTraceSimple* DonnerTraceReseau() {
  static TTraceSimple* trace = CreerTraceProgramme("Reseau", ".Reseau.traces", 10, false, TRuche::Machine,
                                                   "Software\\Belcroft\\Traces", "Reseau");
  return TraceVivante(trace);
}

TCommunicationIp::TCommunicationIp(TBoucleEvenements& boucle) : boucle_(boucle) {
  DeclarerOrdre(CM_DEMANDER_HOST, "CM_DEMANDER_HOST",
                [this](std::string_view a, const TypeDestination& d, uint32_t, const uint8_t*, uint32_t) {
                  return TraiterDemanderHost(a, d);
                }, 0, 0);
  DeclarerOrdre(CM_ENVOYER_HOST, "CM_ENVOYER_HOST",
                [this](std::string_view a, const TypeDestination& d, uint32_t n, const uint8_t* p, uint32_t) {
                  return TraiterEnvoyerHost(a, d, n, p);
                }, TailleHostRadirir, 33);
  DeclarerOrdre(CM_DECONNEXION, "CM_DECONNEXION",
                [this](std::string_view a, const TypeDestination& d, uint32_t n, const uint8_t* p, uint32_t) {
                  return TraiterDeconnexion(a, d, n, p);
                }, TailleDeconnexion, TailleDeconnexion);
}

TCommunicationIp::~TCommunicationIp() = default;

std::string TCommunicationIp::Identite() const {
  char texte[32];
  std::snprintf(texte, sizeof texte, "%zx", reinterpret_cast<size_t>(this));
  return texte;
}

void TCommunicationIp::Tracer(int32_t niveau, const std::string& ligne) const {
  TTraceSimple* trace = DonnerTraceReseau();
  if (trace && trace->Niveau() >= niveau) trace->Tracer(ligne, niveau);
}

bool TCommunicationIp::DeclarerOrdre(uint32_t code, std::string_view nom, TGestionnaireOrdre gestionnaire,
                                     uint32_t longueurMaximale, uint32_t longueurMinimale) {
  if (ordres_.count(code)) return false;
  TOrdreDeclare ordre;
  ordre.code = code;
  ordre.nom.assign(nom.substr(0, LongueurMaximaleNomOrdre));
  ordre.longueurMinimale = std::min(longueurMinimale, LongueurMaximaleOrdre);
  ordre.longueurMaximale = std::min(longueurMaximale, LongueurMaximaleOrdre);
  ordre.gestionnaire = std::move(gestionnaire);
  ordres_.emplace(code, std::move(ordre));
  return true;
}

const TOrdreDeclare* TCommunicationIp::TrouverOrdre(uint32_t code) const {
  auto it = ordres_.find(code);
  return it == ordres_.end() ? nullptr : &it->second;
}

std::string TCommunicationIp::DonnerNomOrdre(uint32_t code) const {
  const TOrdreDeclare* ordre = TrouverOrdre(code);
  return ordre ? ordre->nom : Hexa(code);
}

std::string TCommunicationIp::DonnerNomTransport() const {
  switch (genreTransport_) {
    case 0: return "UDP";
    case 1: return "TCP";
    default: return "???";
  }
}

bool TCommunicationIp::Activer() {
  if (actif_) return false;
  const std::string prefixe = "TCommunicationIp(" + Identite() + "-" + DonnerNomTransport() + ").Activer () ";
  Tracer(1, prefixe + "--->");
  Indenter(DonnerTraceReseau());
  if (!SurAvantActiver || SurAvantActiver(*this)) actif_ = ActiverCommunication();
  if (actif_ && SurActive) SurActive(*this);
  Desindenter(DonnerTraceReseau());
  Tracer(1, prefixe + "<---");
  return actif_;
}

bool TCommunicationIp::Desactiver(uint8_t raison, bool forcer) {
  if (!actif_) return false;
  const std::string prefixe = "TCommunicationIp(" + Identite() + "-" + DonnerNomTransport() + ").Desactiver () ";
  Tracer(1, prefixe + "--->");
  if (forcer || !SurAvantDesactiver || SurAvantDesactiver(*this)) actif_ = !DesactiverCommunication(raison);
  if (!actif_ && SurDesactive) SurDesactive(*this);
  Tracer(1, prefixe + "<---");
  return !actif_;
}

bool TCommunicationIp::ActiverCommunication() {
  actif_ = true;
  Tracer(1, "TCommunicationIp(" + Identite() + "-" + DonnerNomTransport() + ").ActiverCommunication () !");
  return true;
}

bool TCommunicationIp::DesactiverCommunication(uint8_t raison) {
  if (raison != MDA_Aucun) EnvoyerDeconnexion(DonnerDestinationAucune(), raison, 0, 0);
  actif_ = false;
  Tracer(1, "TCommunicationIp(" + Identite() + "-" + DonnerNomTransport() + ").DesactiverCommunication () !");
  return true;
}

void TCommunicationIp::SignalerDeconnexionClient(uint32_t numeroConnexion, uint32_t numeroClient) {
  if (SurClientDeconnecte) SurClientDeconnecte(numeroConnexion, numeroClient);
}

void TCommunicationIp::SignalerEchangeMalforme(std::string_view adresseIp) {
  if (ListeNoire) ListeNoire->SignalerEvenement(RaisonEchangeDonnees, adresseIp, true, {});
}

bool TCommunicationIp::TraiterOrdreReseau(std::string_view adresseIp, const TypeDestination& destination,
                                          uint32_t longueur, const uint8_t* donnees, uint32_t code) {
  AvantTraiterOrdre(adresseIp, destination, code);
  if (code == 0) {
    if (longueur != 0) SignalerEchangeMalforme(adresseIp);
    return true;
  }
  const TOrdreDeclare* ordre = TrouverOrdre(code);
  if (!ordre) {
    SignalerEchangeMalforme(adresseIp);
    return true;
  }
  // The line is built only when the trace takes it: this runs for every message received.
  if (TTraceSimple* trace = DonnerTraceReseau(); trace && trace->Niveau() >= 9)
    Tracer(9, "TCommunicationIp(" + Identite() + ", #" + std::to_string(destination.numeroConnexion) +
                  ").TraiterOrdreReseau (Ordre : " + ordre->nom + "(" + Hexa(code) + ")) !");
  if (longueur < ordre->longueurMinimale || longueur > ordre->longueurMaximale) {
    SignalerEchangeMalforme(adresseIp);
    return true;
  }
  DonnerTraceProtocole().TracerOrdreRecu(ordre->nom, adresseIp, destination.numeroConnexion, SensEntrant, code);
  // The handler may declare orders: keep our own copy of it while it runs.
  TGestionnaireOrdre gestionnaire = ordre->gestionnaire;
  if (!gestionnaire) return true;
  try {
    return gestionnaire(adresseIp, destination, longueur, donnees, code);
  } catch (const std::exception&) {
    return false;
  }
}

void TCommunicationIp::EnvoyerTrame(const TypeDestination& destination, const uint8_t* message, uint32_t longueur,
                                    bool stocke) {
  std::vector<uint8_t> trame;
  if (!codec_.CompresserTrame(message, longueur, trame, stocke)) return;
  EnvoyerTrameVers(destination, trame.data(), static_cast<uint32_t>(trame.size()));
}

void TCommunicationIp::EnvoyerOrdre(const TypeDestination& destination, uint32_t code, uint8_t premierOctet,
                                    uint32_t longueur, const uint8_t* donnees) {
  if (TTraceSimple* trace = DonnerTraceReseau(); trace && trace->Niveau() >= 9)
    Tracer(9, "TCommunicationIp(" + Identite() + ", #" + std::to_string(destination.numeroConnexion) +
                  ").EnvoyerOrdre (Ordre : " + DonnerNomOrdre(code) + ")");
  // Each send builds its own message and frame: a send made from inside a
  // target's handler (a close, a notice) must not overwrite one in progress.
  std::vector<uint8_t> message;
  TCodecTrame::ConstruireMessage(code, destination, donnees, longueur, message, premierOctet);
  EnvoyerTrame(destination, message.data(), static_cast<uint32_t>(message.size()), EstDonneeCompressee(code));
}

void TCommunicationIp::EnvoyerRequete(const TypeDestination& destination, uint32_t codeRequete, uint32_t longueur,
                                      const uint8_t* donnees, uint32_t etiquette) {
  Tracer(9, "TCommunicationIp(" + Identite() + ", id cnx #).EnvoyerRequete (Requete : " + Hexa(codeRequete) + ")");
  if (longueur > LongueurMaximaleOrdre - 19) return;
  std::vector<uint8_t> d(19 + static_cast<size_t>(longueur), 0);
  EcrireU32(&d[2], codeRequete);
  EcrireU32(&d[6], destination.numeroConnexion);
  d[10] = destination.genre;
  EcrireU32(&d[11], etiquette);
  EcrireU32(&d[15], longueur);
  if (longueur) std::memcpy(&d[19], donnees, longueur);
  EnvoyerOrdre(destination, CM_ENVOYER_REQUETE, 0, static_cast<uint32_t>(d.size()), d.data());
}

void TCommunicationIp::EnvoyerOrdreReseau(const TypeDestination& destination, std::string_view nomClasse,
                                          uint32_t longueur, const uint8_t* donnees) {
  Tracer(9, "TCommunicationIp(" + Identite() + ", #" + std::to_string(destination.numeroConnexion) +
                ").EnvoyerOrdreReseau (OrdreReseau : " + std::string(nomClasse) + ")");
  if (longueur > LongueurMaximaleOrdre - 140) return;
  std::vector<uint8_t> d(140 + static_cast<size_t>(longueur), 0);
  EcrireU32(&d[2], destination.numeroConnexion);
  d[6] = destination.genre;
  EcrireTexteCourt(&d[7], LongueurMaximaleNomClasse, nomClasse);
  EcrireU32(&d[136], longueur);
  if (longueur) std::memcpy(&d[140], donnees, longueur);
  EnvoyerOrdre(destination, CM_ENVOYER_OrdreReseau, 0, static_cast<uint32_t>(d.size()), d.data());
}

void TCommunicationIp::EnvoyerDeconnexion(const TypeDestination& destination, uint8_t raison, uint32_t valeur1,
                                          uint32_t valeur2) {
  uint8_t d[TailleDeconnexion] = {};
  d[0] = raison;
  EcrireU32(&d[8], valeur1);
  EcrireU32(&d[12], valeur2);
  EnvoyerOrdre(destination, CM_DECONNEXION, 0, TailleDeconnexion, d);
}

std::array<uint8_t, TailleHostRadirir> TCommunicationIp::PreparerInfosHost(uint32_t numeroConnexion) {
  std::array<uint8_t, TailleHostRadirir> bloc{};
  if (SurDonnerInfosHost) SurDonnerInfosHost(*this, numeroConnexion, bloc.data());
  EcrireTexteCourt(&bloc[PositionNomHote], LongueurMaximaleNomHote, DonnerNomHote());
  return bloc;
}

void TCommunicationIp::EnvoyerInfosHost(const TypeDestination& destination) {
  auto bloc = PreparerInfosHost(destination.numeroConnexion);
  EnvoyerHostRadirir(destination, bloc.data());
}

void TCommunicationIp::SignalerHostRecu(uint32_t numeroConnexion, const uint8_t* bloc305) {
  if (!SurInfosHostRecues) return;
  std::array<uint8_t, TailleHostClient> copie{};
  std::memcpy(copie.data(), bloc305, TailleHostClient);
  SurInfosHostRecues(*this, numeroConnexion, copie);
}

}  // namespace korvale
