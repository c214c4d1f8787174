#pragma once
// The month's control rows of self-employed services per person (CPF): one row per stored service with
// its INSS base and INSS (apportioned to the month of the service date) and its gross IR base, INSS
// deducted and IR withheld (apportioned to the month of the payment date). A later service of the same
// person reads from them what was already based and withheld in the month.
#include "platform/Currency.h"
#include "platform/TDateTime.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <string>
#include <vector>

namespace folha {

//! Where a statement of a service calculated before it is registered (launch mode) puts the service's key.
inline constexpr const char *kChaveCodServ = "<getChaveCodServ>";

//! One control row with the dates of its service (the order of the services in the month).
struct TLinhaMultContratos {
    std::string Cpf;
    int Sequencial = 0;
    int CodEmp = 0, CodTer = 0, CodContrato = 0;
    int RefApuInss = 0, RefApuIrrf = 0;
    TDateTime DataServ, DataPagamento;
    int HoraServ = 0; //!< seconds since midnight
    Currency BaseInss, ValorInss, BaseBrutaIr, ValorIr, Dependentes, Pensao, ValSest, ValSenat;
    int CodLotacao = 0; //!< the service's allocation (BDCODLOTACAO; 0: none)
};

//! Where a service stands among the person's services of a month: by date, then hour, then service code.
struct TPosicaoServico {
    int CodEmp = 0, CodTer = 0, CodServ = 0;
    TDateTime Data;
    int Hora = 0; //!< seconds since midnight
};

class TQRHF_EMP_MV_AUT_CALCMGR {
public:
    //! The person's rows whose INSS is apportioned to prReferencia (every row of the table for an empty
    //! CPF and a month of 0); the query runs only when its text or arguments change, or with prCarregar.
    void Select_INSS_MC(const std::string &prCPF, int prReferencia, bool prCarregar);
    //! The same for the rows whose IR is apportioned to prReferencia.
    void Select_IRRF_MC(const std::string &prCPF, int prReferencia, bool prCarregar);
    const std::vector<TLinhaMultContratos> &Linhas() const { return FLinhas; }

    //! The INSS base of the person's services of the month before prServico, over every company: the
    //! ceiling is the person's, whoever pays him (IN RFB 2.110/2022 art. 64-66).
    Currency getBASE_MC_INSS(const std::string &prCPF, int prReferencia, const TPosicaoServico &prServico);
    //! The INSS those services withheld.
    Currency getVALOR_MC_INSS(const std::string &prCPF, int prReferencia, const TPosicaoServico &prServico);
    //! The gross IR base of the person's services paid by the same company in the payment month before
    //! prServico (with prIncluiAtual, the service's own row too): each paying source withholds on what it
    //! paid.
    Currency getBASEBRUTA_MC_IRRF(const std::string &prCPF, int prReferencia, const TPosicaoServico &prServico,
                                  bool prIncluiAtual);
    //! The deductions of those services from the IR base (alimony and INSS).
    Currency getDEDUCOES_MC_IRRF(const std::string &prCPF, int prReferencia, const TPosicaoServico &prServico,
                                 bool prIncluiAtual);
    //! The IR those services withheld.
    Currency getVALOR_MC_IRRF(const std::string &prCPF, int prReferencia, const TPosicaoServico &prServico);
    //! The SEST and SENAT of the person's earlier services of the INSS month.
    Currency getSEST_MC(const std::string &prCPF, int prReferencia, const TPosicaoServico &prServico);
    Currency getSENAT_MC(const std::string &prCPF, int prReferencia, const TPosicaoServico &prServico);

    // --- the person's apportionment of the month, as the calculation asks it ------------------------------
    //! Loads the person's rows of the INSS month (of the service date) or of the IR month (of the payment
    //! date) for the service of prCodAutonomo; a question for the same person and month reads nothing again.
    void CarregaApuracaoINSS(const std::string &prCPF, int prRefApuINSS, int prCodAutonomo);
    void CarregaApuracaoIRRF(const std::string &prCPF, int prRefApuIRRF, int prCodAutonomo);
    //! The loaded month holds another service of the person than prServico: the controller answers for it.
    bool fExisteCalculoINSS(const TPosicaoServico &prServico) const;
    bool fExisteCalculoIRRF(const TPosicaoServico &prServico) const;
    //! The person's earlier services of the loaded INSS month (prAnteriores; the other links are the third
    //! party's register's, so without it the answer is 0): INSS base and INSS.
    //! With prLotacao other than "*" only the services of that allocation count.
    Currency getBaseMultiplosVinculosINSS(const TPosicaoServico &prServico, bool prAnteriores,
                                          const std::string &prLotacao = "*");
    Currency getValorMultiplosVinculosINSS(const TPosicaoServico &prServico, bool prAnteriores);
    //! The company's earlier services of the loaded IR month: gross IR base, the same less their INSS and
    //! alimony, the IR withheld.
    Currency getBaseIRRFAnterior_SemDesconto(const TPosicaoServico &prServico);
    Currency getBaseIRRFAnterior(const TPosicaoServico &prServico);
    Currency getDeducoesIRRFAnterior(const TPosicaoServico &prServico);
    Currency getValorIRRFAnterior(const TPosicaoServico &prServico);
    //! The IR month's figures as the INSS pair: the earlier services (prAnteriores; 0 without it, the other
    //! links being the register's), their gross base less their deductions unless prSemDesconto.
    Currency getBaseMultiplosVinculosIRRF(const TPosicaoServico &prServico, bool prAnteriores, bool prSemDesconto);
    Currency getValorMultiplosVinculosIRRF(const TPosicaoServico &prServico, bool prAnteriores);

    //! The next sequence of the person's rows.
    int getSequencial(const std::string &prCPF);
    //! Writes the row of a stored service (replacing the one it had), in the caller's transaction, and
    //! keeps it among the rows loaded (AtualizaRegistroMemoria). In launch mode nothing is written.
    void Grava(const TLinhaMultContratos &prLinha);
    //! The statements that store the row: the one the service had goes, the row comes.
    TListaScript GetInsertListaScript(const TLinhaMultContratos &prLinha) const;
    //! The value hook of the row's insert: the text of the column's value where it is not the literal of
    //! prValue, empty otherwise. In launch mode a service not yet registered (code 0) is written
    //! "<getChaveCodServ>", the key it gets where it is registered.
    std::string GetValueManualCampoRegistro(const std::string &prCampo, const Variant &prValue) const;
    //! Launch mode: a service calculated before it is registered (its code is 0).
    void SetCalcLancamento(bool prValor) { FCalculoLancamento = prValor; }
    bool FCalculoLancamento = false;
    //! The row of a service stored in this run takes its place among the rows loaded when it belongs to the
    //! loaded person and month, so that the next service of the run sees it without reading the table again;
    //! a row of the same service loaded before leaves.
    void AtualizaRegistroMemoria(const TLinhaMultContratos &prLinha);
    //! Forgets the rows read, so that the next question reads what was stored since.
    void Esquece() {
        FSql.clear();
        FOutro = TConjunto();
    }

    //! The service stands before prServico in the month: by date, hour and service code (a service code of
    //! 0, a service not yet stored, comes after every service of its date and hour).
    static bool Anterior(TDateTime prData, int prHora, int prCodServ, const TPosicaoServico &prServico);

private:
    void Select(const std::string &prColunaRef, const std::string &prCPF, int prReferencia, bool prCarregar);
    template <class F>
    Currency Soma(bool prIrrf, const std::string &prCPF, int prReferencia, const TPosicaoServico &prServico,
                  bool prIncluiAtual, F prValor);

    //! A loaded row of the person other than the service.
    bool OutroServico(const TPosicaoServico &prServico) const;

    //! The rows read before the loaded ones (a service asks its INSS month and its IR month in turn): a
    //! question for them takes them back without reading the table again.
    struct TConjunto {
        std::string Sql, Cpf;
        int Ref = -1;
        std::vector<TLinhaMultContratos> Linhas;
    };
    TConjunto FOutro;
    //! A stored service's row in a set of rows loaded (prSql, prCpf, prRef), replacing its earlier one.
    static void AtualizaConjunto(std::vector<TLinhaMultContratos> &prLinhas, const std::string &prSql,
                                 const std::string &prCpf, int prRef, const TLinhaMultContratos &prLinha);

    std::string FSql, FCpf;
    std::string FCpfInss, FCpfIrrf;
    int FRefInss = 0, FRefIrrf = 0;
    int FRef = -1;
    std::vector<TLinhaMultContratos> FLinhas;
};

} // namespace folha
