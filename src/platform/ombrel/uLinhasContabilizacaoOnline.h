#pragma once
// The in-memory accounting rows a record manager fills before it posts a calculation: the calculation
// row (RC) and its pay-item rows (RCV, FClientVerbas), with their accessors. A manager that posts from
// them derives from TLinhasContabilizacaoOnline beside its table class; the re-posting fills them from the
// stored rows.
#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <string>
#include <vector>

namespace folha {

struct TLinhaRCOnline { //!< the calculation (RC)
    int CodEmp = 0, CodCol = 0, Referencia = 0, Classe = 0, TipoGRRF = 0;
    std::string NomeCol;
    Currency Liquido;
    TDateTime DataRescisao;
    bool Transferido = false, DemitidoNoMes = false;
    Currency FGTSMes, FGTSFerias, FGTS13, PercMulta40, PercMulta10;
    int PlanoCC = 0;              //!< the cost-centre register (BDCODCENTRO)
    int CodCC = 0;                //!< the taker's cost centre (BDCODTPCC)
    std::string ClassificacaoCC;  //!< its accounting classification
    int Ordem = 0;                //!< the order of the taker row
    int ContratoIntermitente = 0; //!< the convocation of an intermittent worker (0: none)
    TDateTime DataPagamento;      //!< the posting date
    int Servico = 0;              //!< the self-employed service (0: none)
    TDateTime Data, DataCont;     //!< a service's date and its accounting date
    int CodEmpSuc = 0;            //!< the company the postings belong to (the successor, or the company)
    int CodEmpreendimento = 0;    //!< the real-estate development of the cost centre (0: none)
    bool Primeiro = false;        //!< the employee's first share: it carries what the employee posts once
    //! The FGTS of the whole employee the share is a part of (a termination's fines are on it).
    Currency FGTSAgrupado, FGTSFeriasAgrupado, FGTS13Agrupado;
};

struct TLinhaRCVOnline { //!< a pay item (RCV) with the keys of its calculation row
    int CodEmp = 0, CodCol = 0, Referencia = 0, Ordem = 0, ContratoIntermitente = 0, CodEmpSuc = 0, Servico = 0;
    TDateTime Data;
    int CodVer = 0, TipoVer = 0;
    std::string Descricao, Classificacao;
    Currency Valor;
};

class TLinhasContabilizacaoOnline {
public:
    //! Empties the rows of the posting before a new one.
    void CriaEstruturaClientDataSetOnline() {
        FLinhaRC = TLinhaRCOnline();
        FLinhaRCV = TLinhaRCVOnline();
        FClientVerbas.clear();
    }
    //! Starts a new calculation row; RC_PostContabilizacao ends it, deriving whether the employee was
    //! dismissed in the row's month (and a transfer's flag only then).
    void RC_AppendContabilizacao() { FLinhaRC = TLinhaRCOnline(); }
    void RC_PostContabilizacao() {
        TLinhaRCOnline &rc = FLinhaRC;
        rc.DemitidoNoMes =
            !rc.DataRescisao.IsNull() && rc.DataRescisao.Year() * 100 + rc.DataRescisao.Month() == rc.Referencia;
        rc.Transferido = rc.Transferido && rc.DemitidoNoMes;
    }
    void RC_SetCodEmp(int prValor) { FLinhaRC.CodEmp = prValor; }
    void RC_SetCodCol(int prValor) { FLinhaRC.CodCol = prValor; }
    void RC_SetRef(int prValor) { FLinhaRC.Referencia = prValor; }
    void RC_SetNomeCol(const std::string &prValor) { FLinhaRC.NomeCol = prValor; }
    void RC_SetCodCC(int prValor) { FLinhaRC.CodCC = prValor; }
    void RC_SetData_Pagamento(TDateTime prValor) { FLinhaRC.DataPagamento = prValor; }
    void RC_SETSERVICO(int prValor) { FLinhaRC.Servico = prValor; }
    void RC_SetData(TDateTime prValor) { FLinhaRC.Data = prValor; }
    void RC_SetDataCont(TDateTime prValor) { FLinhaRC.DataCont = prValor; }
    void RC_SetClasse(int prValor) { FLinhaRC.Classe = prValor; }
    void RC_SetPlanoCC(int prValor) { FLinhaRC.PlanoCC = prValor; }
    void RC_SetClassificaCC(const std::string &prValor) { FLinhaRC.ClassificacaoCC = prValor; }
    void RC_SetLiquido(Currency prValor) { FLinhaRC.Liquido = prValor; }
    void RC_SetDATARESCISAO(TDateTime prValor) { FLinhaRC.DataRescisao = prValor; }
    void RC_SetTRANSFERENCIA(bool prValor) { FLinhaRC.Transferido = prValor; }
    void RC_SetOrdem(int prValor) { FLinhaRC.Ordem = prValor; }
    void Set_RC_CONTRATOINTERMITENTE(int prValor) { FLinhaRC.ContratoIntermitente = prValor; }
    void RC_SetPercMulta40(Currency prValor) { FLinhaRC.PercMulta40 = prValor; }
    void RC_SetPercMulta10(Currency prValor) { FLinhaRC.PercMulta10 = prValor; }
    void RC_SetCodEmpSuc(int prValor) { FLinhaRC.CodEmpSuc = prValor; }
    void RC_SetCodEmpreendimento(int prValor) { FLinhaRC.CodEmpreendimento = prValor; }
    void RC_SetTipoGRRF(int prValor) { FLinhaRC.TipoGRRF = prValor; }
    void RC_SetPrimeiro(bool prValor) { FLinhaRC.Primeiro = prValor; }
    void RC_SetValorFGTS(Currency prValor) { FLinhaRC.FGTSMes = prValor; }
    void RC_SetValorFGTSFE(Currency prValor) { FLinhaRC.FGTSFerias = prValor; }
    void RC_SetValorFGTS13(Currency prValor) { FLinhaRC.FGTS13 = prValor; }
    void RC_SetValorFGTSAgrupado(Currency prValor) { FLinhaRC.FGTSAgrupado = prValor; }
    void RC_SetValorFGTSFEAgrupado(Currency prValor) { FLinhaRC.FGTSFeriasAgrupado = prValor; }
    void RC_SetValorFGTS13Agrupado(Currency prValor) { FLinhaRC.FGTS13Agrupado = prValor; }
    bool RC_GetPrimeiro() const { return FLinhaRC.Primeiro; }
    bool RC_GetDemitidoMes() const { return FLinhaRC.DemitidoNoMes; }
    bool RC_GetTRANSFERENCIA() const { return FLinhaRC.Transferido; }
    const TLinhaRCOnline &RC_Linha() const { return FLinhaRC; }

    //! Starts a new pay-item row; RCV_PostVerbaContabilizacao adds it to FClientVerbas.
    void RCV_AppendVerbaContabilizacao() { FLinhaRCV = TLinhaRCVOnline(); }
    void RCV_PostVerbaContabilizacao() { FClientVerbas.push_back(FLinhaRCV); }
    void RCV_SetRef(int prValor) { FLinhaRCV.Referencia = prValor; }
    void RCV_SetOrdem(int prValor) { FLinhaRCV.Ordem = prValor; }
    void Set_RCV_CONTRATOINTERMITENTE(int prValor) { FLinhaRCV.ContratoIntermitente = prValor; }
    void RCV_SETDATA(TDateTime prValor) { FLinhaRCV.Data = prValor; }
    void RCV_SETSERVICO(int prValor) { FLinhaRCV.Servico = prValor; }
    void RCV_SetCodEmp(int prValor) { FLinhaRCV.CodEmp = prValor; }
    void RCV_SetCodCol(int prValor) { FLinhaRCV.CodCol = prValor; }
    void RCV_SetCodVer(int prValor) { FLinhaRCV.CodVer = prValor; }
    void RCV_SetDescVer(const std::string &prValor) { FLinhaRCV.Descricao = prValor; }
    void RCV_SetClassVer(const std::string &prValor) { FLinhaRCV.Classificacao = prValor; }
    void RCV_SetTipVer(int prValor) { FLinhaRCV.TipoVer = prValor; }
    void RCV_SetValor(Currency prValor) { FLinhaRCV.Valor = prValor; }
    void RCV_SetCodEmpSuc(int prValor) { FLinhaRCV.CodEmpSuc = prValor; }
    int RCV_GetCodVer() const { return FLinhaRCV.CodVer; }

    //! The pay-item rows posted, in the order they were added.
    std::vector<TLinhaRCVOnline> FClientVerbas;

protected:
    TLinhaRCOnline FLinhaRC;   //!< the calculation row
    TLinhaRCVOnline FLinhaRCV; //!< the pay-item row being added
};

} // namespace folha
