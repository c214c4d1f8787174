#pragma once
// GPS compensation entries (QRHF_EMP_TCOMPGPS): an amount of social-security contribution a company may
// offset in later guides, for a reference month, over a period of competences, optionally for a service
// taker's cost centre. The manager consults the entries with the amount still available, lists the use
// of one per month, tells whether a month already has an entry, posts each entry to accounting
// (configuration "COMPGPS", linked through TOL_QRHF_EMP_TCOMPGP) and gives the re-posting its hooks.
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uTabela.h"

#include <memory>
#include <string>
#include <vector>

namespace folha {

class TInconsistencias_JOV;

#define TLANCAMENTOCOMPENSACAOGPS_COLUNAS(C)                                                                           \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CHAVE, "BDCHAVE")                                                                                           \
    C(INT, CODCENTRO, "BDCODCENTRO")                                                                                   \
    C(INT, CODTPCC, "BDCODTPCC")                                                                                       \
    C(INT, REFCGPS, "BDREFCGPS")                                                                                       \
    C(INT, REFINICGPS, "BDREFINICGPS")                                                                                 \
    C(INT, REFFIMCGPS, "BDREFFIMCGPS")                                                                                 \
    C(MONEY, VALDESCCGPS, "BDVALDESCCGPS")                                                                             \
    C(STR, OBSCGPS, "BDOBSCGPS", 200)                                                                                  \
    C(MONEY, PERCGPS, "BDPERCGPS")

class TLancamentoCompensacaoGPS : public TDAOFactory {
    FOLHA_TABELA(TLancamentoCompensacaoGPS, TLANCAMENTOCOMPENSACAOGPS_COLUNAS)
};

class TLancamentoCompensacaoGPSMGR : public tabela::TMgr<TLancamentoCompensacaoGPSMGR, TLancamentoCompensacaoGPS> {
    FOLHA_MGR(TLancamentoCompensacaoGPSMGR, "QRHF_EMP_TCOMPGPS", "tbCompGPS", tabela::FolhaEmpresa)

public:
    //! Where posting errors go (none outside a re-posting run: a dialog tells them).
    TInconsistencias_JOV *FInconsistencias = nullptr;
    //! A validation pass: the postings OnLine builds are dropped at once.
    bool FValidaOnline = false;
    //! Set when posting an entry failed.
    bool FErroContabil = false;
    //! The postings of the entries posted since the last Contabilizar.
    TContabilizacaoMGR FContabilizacao{nullptr};

    bool Inicializa() override;
    //! The entries of the condition (over BDCODEMP and BDCHAVE; "" for all) with BDDISPONIVEL, the amount
    //! not yet compensated nor reimbursed, and the taker's name.
    void GetConsulta(const std::string &prWhere);
    //! Per month (bdreferencia): what the entry compensated, what was reimbursed, and their total.
    void SelectHistorico(int prEmpresa, int prCompensacao);
    //! Whether another entry of the company has the reference month (prCHAVE null: a new entry).
    bool ExisteUnique(int prCODEMP, int prREFCGPS, const Variant &prCHAVE);
    //! Posts the current row (the data-access framework's online posting).
    void OnLine();
    void ContabilizaDados(int prPlanoOnline, const std::string &prClasseCC);
    //! The company the posting is made under: a partnership company (SCP) of the taker's CNPJ when the
    //! company's registration asks for it, else the company itself.
    int GetCodEmpSuc(int prEmp, int prRef, int prPlanoCC, int prCodTpcc);
    //! A new posting key.
    int GetChaveServidor();
    //! The posting month of a reference month: December for a 13th-salary month (13).
    static int RefContabil(int prREFCGPS);

    // Re-posting hooks.
    void ReContabiliza(TDateTime prDataInicial, TDateTime prDataFinal, int prPlanoNovo, int prEmpresa,
                       TInconsistencias_JOV *prInconsistencia);
    std::unique_ptr<std::vector<std::string>>
    GetScriptDeleteIntermediarios(TDateTime prDataInicial, TDateTime prDataFinal, int prPlanoNovo, int prEmpresa);
    bool FoiCriadoProcessoRecontabiliza() const { return true; }
    std::string GetDescricaoClasseRecontabiliza() const { return "Lançamento de compensação"; }

private:
    int FPlanoOnline = 0;
};

//! A new entry as the clerk types it.
struct TNovaCompensacaoGPS {
    int empresa = 0, competencia = 0, de = 0, ate = 0, tomador = 0, centro = 0;
    Currency valor;
    std::string obs;
};

//! An entry as the consultation lists it.
struct TCompensacaoGPS {
    int empresa = 0, chave = 0, competencia = 0, de = 0, ate = 0, tomador = 0;
    Currency valor, disponivel;
    std::string nome_tomador, obs;
};

struct TResultadoCompensacaoGPS {
    TCompensacaoGPS entrada;
    Currency debito, credito;
};

//! Records and posts an entry in one transaction. Refused (EDadosInvalidos, nothing written): an unknown
//! company, a period backwards, a value not above 0, a month that already has an entry, missing accounts.
TResultadoCompensacaoGPS IncluiCompensacaoGPS(const TNovaCompensacaoGPS &prNova);
//! The entries (of a company, all when 0) with the amount available.
std::vector<TCompensacaoGPS> ConsultaCompensacoesGPS(int prEmpresa);
struct TUsoCompensacaoGPS {
    int referencia = 0;
    Currency compensado, reembolso, total;
};
//! The use of an entry per month; refused for an unknown entry.
std::vector<TUsoCompensacaoGPS> HistoricoCompensacaoGPS(int prEmpresa, int prChave);
//! Deletes an entry with its postings in one transaction; refused for an unknown entry or one already
//! compensated in a guide.
void ExcluiCompensacaoGPS(int prEmpresa, int prChave);
//! Posts again the entries of the company from prDe (YYYYMM) on with the accounting configuration in force:
//! the old postings and links are deleted and the new ones written in one transaction, only when every
//! entry finds its accounts (else prErros tells which, and nothing changes). Answers the entries posted.
int RecontabilizaCompensacoesGPS(int prEmpresa, int prDe, TInconsistencias_JOV &prErros);

//! The company of an entry's key; refused for an unknown key.
int EmpresaDaCompensacaoGPS(int prChave);
//! The debit and credit posted for the entries of a company (all when prChave is 0).
std::pair<Currency, Currency> ContabilizacaoCompensacaoGPS(int prEmpresa, int prChave);

} // namespace folha
