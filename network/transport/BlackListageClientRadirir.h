// TClassBlackListageClientRadirir: decides which IPv4 addresses may talk to
// the server, by address lists and by points.
//
// Lists: ranges of addresses in numbered lists (2 controlled, 3 privileged:
// always admitted and never blacklisted, 4 forbidden, 5 to 9 one per kind of
// application), loaded from the security parameters. Membership compares
// whole addresses (octet by octet from the first, that is as 32-bit numbers);
// the quick rejection before the range search uses each list's lowest start
// and highest end, so it never rejects an address that lies inside a range.
//
// Points: every connection, identification, authentication and protocol event
// of an address (and of the identification text used) adds or removes the
// points of its reason; an address whose points reach the threshold is
// blacklisted for the blacklist duration, then released with the points kept.
// Ages are measured on the monotonic clock: they never wrap at midnight.
//
// The four tables (reasons, ranges, addresses, identifications) are Xi tables.
// The address and identification tables keep at most `maximum entries`
// records each (the oldest event goes first); address records older than the
// entry lifetime are purged, one per blacklist test.
//
// Texts are Windows-1252. HTML reports escape every text that came from a
// peer. Events with a reason that was never declared, or an address text that
// is not a dotted IPv4 address, are ignored; such an address is not admitted.
//
// Thread-safety: main thread only. The clocks are not owned. No copying.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "database/xi/Xi.h"
#include "network/transport/CodecTrame.h"
#include "network/transport/HorlogeTransport.h"

namespace korvale {

enum TypeListeAdresses : uint32_t {
  ListeAucune = 1,
  ListeAdressesControlees = 2,
  ListeAdressesPrivilegiees = 3,
  ListeAdressesInterdites = 4,
  ListeAdressesServeurs = 5,
  ListeAdressesServeursHttp = 6,
  ListeAdressesRelais = 7,
  ListeAdressesServicesWeb = 8,
  ListeAdressesClients = 9,
};

// Four octets of a dotted address, first octet first.
using TOctetsAdresse = std::array<uint32_t, 4>;

class TClassBlackListageClientRadirir : public ISignaleurListeNoire {
public:
  // What the tables hold for an address or an identification.
  struct TEtat {
    bool blackliste = false;
    int32_t points = 0;
    int32_t suspensions = 0;
    TDateTime heure = 0;            // wall time of the last event
    std::string derniereAdresse;    // identifications only
    uint32_t changementsAdresse = 0;// identifications only
  };

  explicit TClassBlackListageClientRadirir(IHorloge& horloge = HorlogeMonotoneSysteme(),
                                           IHorlogeMurale& murale = HorlogeMuraleSysteme());
  ~TClassBlackListageClientRadirir() override;
  TClassBlackListageClientRadirir(const TClassBlackListageClientRadirir&) = delete;
  TClassBlackListageClientRadirir& operator=(const TClassBlackListageClientRadirir&) = delete;

  // ---- Switches and values (set by the security parameters) ----
  bool GererParInterdiction = true;     // True: all but list 4; False: only list 2
  bool FiltrageDesApplications = false;
  uint32_t MaximumEntrees = 500;
  int32_t SeuilAdresse = 0;
  int32_t SeuilIdentification = 0;
  int32_t PointsGardesAdresse = 0;
  int32_t PointsGardesIdentification = 0;  // kept for the settings, not used
  TDateTime DureeBlacklistage = 1.0 / 1440;  // 1 minute
  TDateTime DureeAnnoncee = 1.0 / 1440;      // sent to a refused client
  TDateTime DureeVieEntree = 10.0 / 1440;    // 10 minutes
  bool BlacklistageInactif = false;
  std::string Separateur = ";";

  // ---- Reasons and events ----
  // Adds the reason, or replaces its values (names compare without case).
  void DeclarerRaison(std::string_view nom, int32_t ajoutes, int32_t retires);
  // When the reason is declared (exact text): counts its added points for a
  // suspicious event, its removed points otherwise.
  void SignalerEvenement(std::string_view raison, std::string_view adresseIp, bool suspect,
                         std::string_view identification) override;
  void CompterEvenement(std::string_view adresseIp, bool suspect, int32_t points,
                        std::string_view identification);

  // ---- Admission ----
  bool EstAdresseAutorisee(std::string_view adresseIp, std::string_view identification = {});
  // The same by the address lists alone (privileged, controlled, forbidden), whatever the points:
  // what holds a connection that identified and authenticated.
  bool EstAdresseAutoriseeParListes(std::string_view adresseIp);
  bool EstAdresseAutoriseePourListe(std::string_view adresseIp, uint32_t liste);
  bool EstDansListe(std::string_view adresseIp, uint32_t liste);
  bool EstBlackliste(std::string_view adresseIp);

  // ---- Lists ----
  // False (nothing added) when a text is not a dotted IPv4 address.
  bool AjouterPlage(std::string_view premiere, std::string_view seconde, uint32_t liste);
  void AjouterReferenceListe(uint32_t listeReferencee, uint32_t appliqueeA);
  void ViderListes();

  // ---- Exports and reports ----
  std::string ExporterAdresses() const;
  std::string ExporterIdentifications() const;
  std::string RapportAdressesHtml() const;
  std::string RapportIdentificationsHtml() const;

  // ---- Reading the tables (screens, tests) ----
  // Without side effects (no purge, no release).
  std::optional<TEtat> DonnerEtatAdresse(std::string_view adresseIp) const;
  std::optional<TEtat> DonnerEtatIdentification(std::string_view identification) const;
  uint32_t DonnerNombreAdresses() const { return DonnerNombreArticlesXi(adresses_); }
  uint32_t DonnerNombreIdentifications() const { return DonnerNombreArticlesXi(identifications_); }

private:
  struct TBornes {
    uint32_t basse = UINT32_MAX, haute = 0;
  };

  bool EstDansListe(const TOctetsAdresse& octets, uint32_t liste);
  bool ChercherPlage(const TOctetsAdresse& octets, uint32_t liste);
  bool EstBlackliste(const TOctetsAdresse& octets);
  // Admission by the lists, and with `points` by the blacklist too.
  bool AdmettreAdresse(std::string_view adresseIp, bool points);
  void RemettreAZero(const TOctetsAdresse& octets, std::string_view identification);
  void CompterIdentification(const TOctetsAdresse& octets, bool suspect, int32_t points,
                             std::string_view identification, bool remiseAZero);
  void Elaguer(PXi table);
  void CreerTablePlages();
  int64_t Ms(TDateTime duree) const;

  IHorloge& horloge_;
  IHorlogeMurale& murale_;
  PXi raisons_ = nullptr;
  PXi plages_ = nullptr;
  PXi adresses_ = nullptr;
  PXi identifications_ = nullptr;
  std::array<TBornes, 10> bornes_{};  // per list
};

// Exactly four groups of one or more decimal digits, separated by three
// dots, each group below 256 (leading zeros allowed).
bool EstTexteAdresseIPv4(std::string_view texte);
// The four octets of a dotted address; none when it is not one.
std::optional<TOctetsAdresse> DecouperAdresse(std::string_view texte);
std::string TexteAdresse(const TOctetsAdresse& octets);

}  // namespace korvale
