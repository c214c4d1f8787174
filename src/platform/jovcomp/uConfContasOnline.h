#pragma once
// The online accounting configuration of a company: which online plan, standard chart and standard
// history it posts with from a reference month on, and the entries of that plan, one per configuration
// key (a formula key such as "LIQFN(0)" or "FGTSFNSEFIP", or a classification key such as
// "02.004.000000001." followed by a pay item's classification) and title kind.
#include "platform/TDateTime.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace folha {

//! How the configuration of a company is read: per cost-centre plan.
enum TTipoConfigLeituraOnline { tcloPorCC = 1 };

//! The grouping part of the key of a posting: net pay, pay item or FGTS.
enum TTipoLanOnlineAgrupa { tloaLiquido = 1, tloaVerba = 2, tloaFGTS = 3, tloaLanNF = 9 };

//! The calculation part of the grouping key of a posting.
enum TTipoCalculoOnlineAgrupa {
    tcoaFolhaNormal = 1,
    tcoaFolhaComplementar = 2,
    tcoaAdiantamentoSalarial = 4,
    tcoaAdianta13 = 5,
    tcoa13Salario = 6,
    tcoaComplento13 = 7,
    tcoaFolhaAvulsa = 9
};

//! Title kinds of the entries the payroll looks up.
enum TTipoConfigTituloOnline { tcoNenhum = 0, tcoSalario = 1, tcoVerbas = 2, tcoFGTSSEFIP = 4, tcoFGTSGRRF = 5 };

//! One configuration entry: the accounts a posting goes to and how its history is written. An
//! account is usable when above 0.
struct TConf_Online_Lista {
    int wChave = 0;
    std::string wChaveConfig;
    int wDebitoProv = 0, wCreditoProv = 0;
    int wHistoricoProv = 0;
    std::string wCompHistProv; //!< complement template with tokens ("*VERBA", "*REF", ...)
    int wPlanoOnline = 0;
    std::string wClassifBusca, wClassifTitulo, wClassiCCBusca, wClassiCCTitulo;
    //! The debit (credit) account is kept per real-estate development: its postings carry one.
    bool wContaEmpreendimentoD = false, wContaEmpreendimentoC = false;
    bool TemConta() const { return wDebitoProv > 0 || wCreditoProv > 0; }
};

class TCONF_CONTAS_ONLINEMGR {
public:
    //! Loads the company's configuration valid for the reference (the newest not after it). Nothing is
    //! read again for the same company and reference unless prRecarrega.
    void SelectPlanoConfigEmp(int prCodEmp, int prSistema, int prRef, bool prRecarrega, int prTipoConfig, int prPlanoCC,
                              bool prFlag);
    //! The online plan of the company in force in the reference (0: none), its configuration loaded.
    int GetCodPlanoOnlineEmp(int prCodEmp, int prRef) {
        SelectPlanoConfigEmp(prCodEmp, 2, prRef, true, tcloPorCC, 0, true);
        return plano_online_;
    }
    //! Loads the entries of an online plan (the classifications listed and the formula keys; read per
    //! cost-centre plan).
    void SelectPlanoConfigClassificacao(int prPlanoOnline, const std::vector<std::string> &prClassificacoes,
                                        int prTipoConfig);
    //! The entry of a formula key (prChaveFormula) or, when that is empty, of a classification key, for
    //! the title kind; nullptr when none is configured.
    const TConf_Online_Lista *getConfiguracao(const std::string &prChaveFormula, TDateTime prData, int prTipoTitulo,
                                              const std::string &prChaveClassif, int prZero = 0,
                                              const std::string &prVazio = "", bool prFlag = false) const;
    //! The accounting classification of a pay item's classification (the classification itself).
    std::string getClassificacaoVerba(const std::string &prClassificacao) const { return prClassificacao; }
    int GetCODPLANOONLINE() const { return plano_online_; }
    int GetCODPLAPADRAO() const { return plano_padrao_; }
    int GetCODTPHI() const { return historico_padrao_; }
    bool Carregado() const { return carregado_; }

private:
    void CarregaEntradas(int prPlanoOnline);
    bool carregado_ = false;
    int cod_emp_ = -1, referencia_ = -1;
    int plano_online_ = 0, plano_padrao_ = 0, historico_padrao_ = 0;
    std::map<std::pair<int, std::string>, TConf_Online_Lista> entradas_;
};

//! Posting types of the history complement.
enum TTipoLancamentoOnline {
    ttoLiquido_Calculo_RH = 47,
    ttoVerba_Calculo_RH = 48,
    ttoFGTS_Calculo_RH = 49,
    ttoCompensacaoGPS = 50 //!< a GPS compensation entry: no employee in its history
};

//! How a history complement is tied to its posting's history: the payroll ties none.
enum TTipoHistoricoVinculo { thvNenhum = 0 };

//! The kind of a payroll's postings (TLancamentoContabil::Tipo): every payroll posts as a provision.
enum TTipoContabilizacaoOnline { tcProvisao = 0 };

//! Name/value pairs put in place of the tokens of a complement template.
using TArrayComplemento = std::vector<std::pair<std::string, std::string>>;

//! The history complement of a posting: the template with every token replaced by its value (longer
//! tokens first, so "*VERBA" does not eat "*VERBAS"); an empty template takes the posting type's own.
std::string GetComplementoHistorico(const TArrayComplemento &prTokens, const std::string &prTemplate,
                                    int prTipoLancamento, int prTipoVinculo, bool prExibeColaborador);

//! Grouping key of a posting: grouping type (1 net pay, 2 pay item, 3 FGTS), calculation kind and the
//! searched classification.
std::string GetChaveOnlineAgrupaPar(int prTipoLinha, int prTipoCalc, const std::string &prClassificacao, int = 0,
                                    int = 0, int = 0, int = 0);

} // namespace folha
