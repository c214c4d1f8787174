#pragma once
// What the managers of the 13th-salary and of the vacation provision share: the typed access to the
// one-row posting data set, the posting of one amount of a provision share with its configuration
// lookup and link row, the history-complement flag of the head office, the writing of a batch, and the
// qualification of the company and employee conditions their selects receive.
#include "platform/Currency.h"
#include "platform/TDateTime.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <string>
#include <vector>

namespace folha {

class TCONF_CONTAS_ONLINEMGR;
class TContabilizacaoMGR;
class TInconsistencias_JOV;
class TQEF_EMP_TCADEMPREENDIMENTOMGR;

//! Typed access to the columns both provisions' posting data sets share (a provision share being
//! posted, or a row of the re-posting select, whose columns carry the same names).
class TControlaClientProvisao : public TComponent {
public:
    //! prClient is not owned.
    TControlaClientProvisao(TComponent *prOwner, TDAOFactory *prClient) : TComponent(prOwner), FClient(prClient) {}

    void Insert() { FClient->Append(); }
    void Post() { FClient->Post(); }

    int GetCodEmp() { return Int("BDCODEMP"); }
    void setCodEmp(int v) { Set("BDCODEMP", Variant(v)); }
    int GetCODCOL() { return Int("BDCODCOL"); }
    void setCODCOL(int v) { Set("BDCODCOL", Variant(v)); }
    std::string GetNomeCol() { return FClient->FN("BDNOMECOL").AsString(); }
    void setNomeCol(const std::string &v) { Set("BDNOMECOL", Variant(v)); }
    //! Position of the share in the provision's split list (BDORDEM).
    int GetInd() { return Int("BDORDEM"); }
    void SetInd(int v) { Set("BDORDEM", Variant(v)); }
    int GetREF() { return Int("BDREF"); }
    void setREF(int v) { Set("BDREF", Variant(v)); }
    //! Cost centre of the provision header (BDORDEMCC).
    int GetOrdem() { return Int("BDORDEMCC"); }
    void SetOrdem(int v) { Set("BDORDEMCC", Variant(v)); }
    int GetTIPO() { return Int("BDTIPO"); }
    void setTIPO(int v) { Set("BDTIPO", Variant(v)); }
    Currency GetFGTS() { return Valor("BDFGTS"); }
    void setFGTS(Currency v) { Set("BDFGTS", Variant(v)); }
    Currency GetINSS() { return Valor("BDINSS"); }
    void setINSS(Currency v) { Set("BDINSS", Variant(v)); }
    Currency GetTERC() { return Valor("BDTERC"); }
    void setTERC(Currency v) { Set("BDTERC", Variant(v)); }
    Currency GetRAT() { return Valor("BDRAT"); }
    void setRAT(Currency v) { Set("BDRAT", Variant(v)); }
    Currency GetRATAPO() { return Valor("BDRATAPO"); }
    void setRATAPO(Currency v) { Set("BDRATAPO", Variant(v)); }
    Currency GetPIS() { return Valor("BDPIS"); }
    void setPIS(Currency v) { Set("BDPIS", Variant(v)); }
    int GetPlanoCC() { return Int("BDPLANOCC"); }
    void SetPlanoCC(int v) { Set("BDPLANOCC", Variant(v)); }
    int GetCodCC() { return Int("BDCODCC"); }
    void SetCodCC(int v) { Set("BDCODCC", Variant(v)); }
    std::string GetClassCC() { return FClient->FN("BDCLASSCC").AsString(); }
    void SetClassCC(const std::string &v) { Set("BDCLASSCC", Variant(v)); }
    //! The company whose books receive the posting: the row's company when none is named.
    int GetCodEmpSuc() {
        const int suc = Int("BDCODEMPSUC");
        return suc == 0 ? GetCodEmp() : suc;
    }
    void SetCodEmpSuc(int v) { Set("BDCODEMPSUC", Variant(v)); }

    TDAOFactory *FClient;

protected:
    int Int(const char *c) {
        TField f = FClient->FN(c);
        return f.IsNull() ? 0 : f.AsInteger();
    }
    Currency Valor(const char *c) {
        TField f = FClient->FN(c);
        return f.IsNull() ? Currency() : f.AsCurrency();
    }
    void Set(const char *c, const Variant &v) { FClient->FN(c).SetValue(v); }
};

//! How a provision line type is posted: the configuration key's suffix, the sign and the history text.
struct TPostagemLinhaProvisao {
    int Tipo;
    const char *Sufixo;
    int Sinal;
    const char *Complemento;
};

//! One amount of a provision share to post.
struct TLancamentoProvisao {
    std::string Chave;       //!< configuration key (prefix and suffix)
    std::string Descricao;   //!< the amount's description ("FGTS Férias")
    std::string Complemento; //!< the line type's history text ("1/12 avos")
    Currency Valor;
    TDateTime Data;
    int CodEmp = 0, CodCol = 0, Ref = 0, Tipo = 0, PlanoCC = 0, CodCC = 0;
    std::string NomeCol, ClassCC;
    //! The link row's insert: its "?" take ParamsVinculo and then the entry's key (one prepared statement
    //! serves every entry of the run).
    std::string SqlVinculo;
    std::vector<Variant> ParamsVinculo;
    int TipoComplemento = 0; //!< posting kind of the history complement
    int TipoAgrupamento = 0; //!< grouping kind of the entry
    bool ExibeInfColLan = false;
};

//! Posts one amount: nothing for a zero value; the accounting error naming the description when the
//! configuration has no account or only one side (false: the provision may not be written); the
//! development of the share's cost centre on the sides kept per development (an informative when an
//! account is not). The entry joins the accounting manager's open batch.
bool LancaValorProvisao(TContabilizacaoMGR &prContabilizacao, TCONF_CONTAS_ONLINEMGR &prConfiguracao,
                        TQEF_EMP_TCADEMPREENDIMENTOMGR *prIncorporadora, TInconsistencias_JOV *prInconsistencias,
                        const TLancamentoProvisao &prLancamento);

//! Whether the history of the company's postings of the month shows the employee: the negation of the
//! head office's BDEXIBEINFOCOLLAN (the company's own when it has no head office).
bool LeExibeInfColLan(int prEmpresa, int prRef);

//! Writes a provision batch as one script: the deletions, then (when there are header rows) the header
//! rows, the split rows and the accepted postings with their links. The script is saved under the
//! name given (prNomeExclusoes when only deletions run). The database's error text, or empty.
std::string GravaLoteProvisao(const TListaScript &prExclusoes, TDAOFactory &prCabecalhos, TDAOFactory &prDetalhes,
                              TContabilizacaoMGR *prContabilizacao, const std::string &prNomeScript,
                              const std::string &prNomeExclusoes);

//! The company condition qualified with an alias ("P."): upper-cased, BDCODEMP prefixed.
std::string CondEmpProvisao(const std::string &prEmp, const std::string &prAlias);
//! The employee condition qualified with an alias; a condition over the temporary table of selected
//! employees keeps its text behind the alias.
std::string CondColProvisao(const std::string &prCol, const std::string &prAlias);
//! A condition handed to a database procedure: quoted, or the word null.
std::string CondProcedimentoProvisao(const std::string &prCond);

} // namespace folha
