#pragma once
// The in-memory accounting rows a record manager fills before it posts a calculation: the calculation
// row (RC), its pay-item rows (RCV), the FGTS a termination takes back (RCE) and the previous month's
// FGTS (RCA). The managers read them to build their postings; the re-posting fills them from the stored
// rows.
#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <string>

namespace folha {

struct TLinhaCalculoOnline { //!< the calculation (RC)
    int CodEmp = 0, CodCol = 0, Referencia = 0, Classe = 0, PlanoCC = 0, TipoGRRF = 0;
    std::string NomeCol;
    Currency Liquido;
    TDateTime DataRescisao;
    bool Transferido = false, DemitidoNoMes = false, CalcFGTSMesAnterior = false;
    Currency SaldoFGTS, FGTSMes, FGTSFerias, FGTS13, PercMulta40, PercMulta10;
    // A share of a payroll split among service takers:
    int CodCC = 0;                //!< the taker's cost centre (BDCODTPCC)
    std::string ClassificacaoCC;  //!< its accounting classification
    int Ordem = 0;                //!< the order of the taker row
    int ContratoIntermitente = 0; //!< the convocation of an intermittent worker (0: none)
    TDateTime DataPagamento;      //!< the posting date
    int CodEmpSuc = 0;            //!< the company the postings belong to (the successor, or the company)
    int CodEmpreendimento = 0;    //!< the real-estate development of the cost centre (0: none)
    bool Primeiro = false;        //!< the employee's first share: it carries what the employee posts once
    //! The FGTS of the whole employee the share is a part of (a termination's fines are on it).
    Currency FGTSAgrupado, FGTSFeriasAgrupado, FGTS13Agrupado;
};
struct TLinhaVerbaOnline { //!< a pay item with a value (RCV)
    int CodVer = 0, TipoVer = 0;
    std::string Descricao, Classificacao;
    Currency Valor;
};
//! A pay-item row with the keys of its calculation row (the rows of several shares side by side).
struct TLinhaVerbaCalculoOnline {
    int CodEmp = 0, CodCol = 0, Referencia = 0, Ordem = 0, ContratoIntermitente = 0, CodEmpSuc = 0;
    TDateTime Data;
    TLinhaVerbaOnline Verba;
};
struct TLinhaEstornoFGTSOnline { //!< FGTS already posted, to reverse (RCE)
    int Referencia = 0, CodTpCC = 0;
    int Tipo = 0; //!< 0 advance of the 13th salary, 1 13th salary, 2 complement of the 13th salary
    int Mes = 0;  //!< 0 this month, 1 previous month
    Currency ValorFGTS;
};
struct TLinhaMesAnteriorOnline {  //!< the previous month's FGTS (RCA)
    int Referencia = 0, Tipo = 0; //!< kind 0 normal payroll, other complementary payroll
    Currency FGTS, FGTSFerias, FGTS13;
};

} // namespace folha
