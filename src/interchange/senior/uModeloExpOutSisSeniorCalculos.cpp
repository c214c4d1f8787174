// Senior files 1039 to 1041: the definition of each stored calculation (its type, month, payment date and
// periods), the financial record (every pay item of every calculation of every employee) and the payments
// to self-employed workers.
#include "interchange/senior/uExpSeniorLinha.h"
#include "interchange/senior/uModeloExpOutSisSenior.h"

#include "platform/Referencia.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/jovcomp/uSalvaTexto.h"

namespace folha {

using namespace senior;

namespace {

// Builds the lines of three export files, one per payroll calculation, pay item or self-employed
// service. In each case an Exp method hands ExpPadrao a query and a callback, and that callback, a
// MontaLinha method, turns the current row into a line, or returns the column headings when it
// gets a null data set. Headings and values are two separate lists matched only by position, so a
// column added, removed or moved in one must change in the other. The first two files share the
// helpers that work out calculation code and type; the period helpers serve the first alone and
// fall back from stored dates to the closing day, then to the payroll month.
std::string S(int n) { return std::to_string(n); }

//! The date of a year, month and day, or none when the day does not exist in that month.
bool DataValida(int prAno, int prMes, int prDia, TDateTime &prData) {
    // The month is checked before UltimoDiaMes is called, so that function gets only a real month,
    // built as year * 100 + month (2024 and 2 give 202402). Day 30 is then refused because
    // February 2024 ends on 29. On refusal prData keeps its old value, so callers must test the
    // result before using it.
    if (prDia < 1 || prMes < 1 || prMes > 12 || prDia > UltimoDiaMes(prAno * 100 + prMes).Day())
        return false;
    prData = TDateTime::EncodeDate(prAno, prMes, prDia);
    return true;
}

} // namespace

// File 1039 --------------------------------------------------------------------------------------------

void TModeloExpOutSisSenior::Exp1039DefinicaoCalculo() {
    // The callback captures this, because building a line needs the translation methods and the
    // company data set of this object.
    ExpPadrao([this](TDAOFactory *d) { return MontaLinha1039DefinicaoCalculo(d); }, "R044CAL",
              SelectFolhaPadrao(false, false));
}

std::string TModeloExpOutSisSenior::GetCodigoCalculo(TDAOFactory &prDados, int prCodCol) {
    // The code is looked up by company, calculation key and employee. The definition file passes 0
    // as the employee, while the financial record passes the real one, so the result can depend on
    // who is paid.
    return GetTrocaCalculoChave(Int(prDados, "BDCODEMP"), Txt(prDados, "BDCHAVE"), prCodCol);
}

std::string TModeloExpOutSisSenior::GetTipoCalculo(TDAOFactory &prDados) { return S(Int(prDados, "BDTIPOCALC")); }

TDateTime TModeloExpOutSisSenior::LimitaAdmResc(TDateTime prData) { return prData; }

TDateTime TModeloExpOutSisSenior::GetIniPerFolha(TDAOFactory &prDados) {
    const TField &f = prDados.FN("BDDATAINIPER");
    // A stored start date wins; a null one becomes the first day of the payroll month, so BDREF
    // 202403 gives 1 March 2024.
    return LimitaAdmResc(f.IsNull() ? TDateTime_JOV::GetDataPrimeiroDia(Int(prDados, "BDREF")) : f.AsDateTime());
}

TDateTime TModeloExpOutSisSenior::GetFimPerFolha(TDAOFactory &prDados) {
    const TField &f = prDados.FN("BDDATAFIMPER");
    // Mirrors the start of the period: without a stored date, BDREF 202403 ends on 31 March 2024.
    return LimitaAdmResc(f.IsNull() ? TDateTime_JOV::GetDataUltimoDia(Int(prDados, "BDREF")) : f.AsDateTime());
}

//! The company's month-closing day from the data set of step 1; 0 when the company has none.
int TModeloExpOutSisSenior::GetFechamentoMes(int prCodEmp) {
    // The order of the tests matters: the pointer is checked before it is used, and SearchKey runs
    // last because it leaves the data set on the company's record, which the next line reads. The
    // search moves the position of the shared FDaoEmpCalc.
    if (!FDaoEmpCalc || FDaoEmpCalc->IsEmpty() || !FDaoEmpCalc->SearchKey("BDCODEMP", {Variant(prCodEmp)}))
        return 0;
    return FDaoEmpCalc->FN("BDFECHAMESEMP").AsInteger();
}

// Picks the start of the time-recording period in three steps: the stored date, the day after the
// previous month's closing, then the start of the payroll period.
TDateTime TModeloExpOutSisSenior::GetIniPerPonto(TDAOFactory &prDados) {
    const TField &f = prDados.FN("BDDATAINIAPU");
    if (!f.IsNull())
        return LimitaAdmResc(f.AsDateTime());
    const int fechamento = GetFechamentoMes(Int(prDados, "BDCODEMP"));
    const int anterior = IncReferencia(Int(prDados, "BDREF"), -1);
    TDateTime data;
    // With BDREF 202403 and closing day 20, the period starts on 21 February 2024. Closing day 30
    // would need 31 February, which DataValida refuses, so the payroll start is used instead. A
    // closing day of 0 means none is set and skips this step.
    if (fechamento > 0 && DataValida(anterior / 100, anterior % 100, fechamento + 1, data))
        return LimitaAdmResc(data);
    return GetIniPerFolha(prDados);
}

TDateTime TModeloExpOutSisSenior::GetFimPerPonto(TDAOFactory &prDados) {
    const TField &f = prDados.FN("BDDATAFIMAPU");
    if (!f.IsNull())
        return LimitaAdmResc(f.AsDateTime());
    const int fechamento = GetFechamentoMes(Int(prDados, "BDCODEMP"));
    const int ref = Int(prDados, "BDREF");
    TDateTime data;
    // Here the closing day falls in the payroll month itself: BDREF 202403 and day 20 end the
    // period on 20 March 2024. Day 31 in a 30-day month is refused and the payroll end date takes
    // over.
    if (fechamento > 0 && DataValida(ref / 100, ref % 100, fechamento, data))
        return LimitaAdmResc(data);
    return GetFimPerFolha(prDados);
}

// Only types 12, 14 and 15 point back to another calculation, found by company and payroll month
// with employee 0. Any other type leaves the column empty.
std::string TModeloExpOutSisSenior::GetCodigoOrigem(TDAOFactory &prDados) {
    switch (Int(prDados, "BDTIPOCALC")) {
    case 12:
    case 14:
    case 15:
        return GetTrocaCalculoFN(Int(prDados, "BDCODEMP"), Int(prDados, "BDREF"), 0);
    default:
        return "";
    }
}

std::string TModeloExpOutSisSenior::MontaLinha1039DefinicaoCalculo(TDAOFactory *prDados) {
    if (!prDados)
        return Linha({"NUMEMP -  Código da Empresa", "CODCAL -  Código de Cálculo", "TIPCAL -  Tipo do Cálculo",
                      "PERREF -  Competência do Cálculo ", "DATPAG -  Data do Pagamento",
                      "INICMP -  Data Início Período Folha", "FIMCMP -  Data Final Período Folha",
                      "CODORI -  Código Origem - F.Complementar", "INIAPU -  Data Início Período Apuração Ponto",
                      "FIMAPU -  Data Final Período Apuração Ponto"});
    TDAOFactory &d = *prDados;
    const std::string calculo = GetCodigoCalculo(d, 0);
    // A calculation with no translated code gives an empty string instead of a line with a blank
    // code.
    if (calculo.empty())
        return "";
    return Linha({S(GetTrocaEmpresa(Int(d, "BDCODEMP"))), Zeros(calculo, 4), Zeros(GetTipoCalculo(d), 2),
                  GetReferenciaFormatada(Int(d, "BDREF")), GetDataFormatada(d.FN("BDDATAPAG")),
                  GetDataFormatada(GetIniPerFolha(d)), GetDataFormatada(GetFimPerFolha(d)), GetCodigoOrigem(d),
                  GetDataFormatada(GetIniPerPonto(d)), GetDataFormatada(GetFimPerPonto(d))});
}

// File 1040 --------------------------------------------------------------------------------------------

void TModeloExpOutSisSenior::Exp1040FichaFinanceira() {
    // Unlike the definition file, this query must also bring the employee and pay item columns,
    // BDCODCOL, BDREFV and BDVALV, that the line builder reads.
    ExpPadrao([this](TDAOFactory *d) { return MontaLinha1040FichaFinanceira(d); }, "R046VER",
              SelectFolhaPadrao(true, true));
}

std::string TModeloExpOutSisSenior::MontaLinha1040FichaFinanceira(TDAOFactory *prDados) {
    if (!prDados)
        return Linha({"NUMEMP -  Código da Empresa", "TIPCOL -  Tipo do Colaborador ",
                      "NUMCAD -  Cadastro do colaborador", "CODCAL -  Código de Cálculo",
                      "TABEVE -  Código da Tabela de Eventos ", "CODEVE -  Código do Evento",
                      "REFEVE -  Referência do Evento", "VALEVE -  Valor do Evento", "TIPCAL -  Tipo do Cálculo",
                      "REFREF -  Período de referência", "DATPAG -  Data de pagamento"});
    TDAOFactory &d = *prDados;
    const int emp = Int(d, "BDCODEMP"), col = Int(d, "BDCODCOL");
    // The code is resolved with the employee number, before anything else is formatted, and an
    // empty result drops the pay item in the same way as in the definition file.
    const std::string calculo = GetCodigoCalculo(d, col);
    if (calculo.empty())
        return "";
    return Linha({S(GetTrocaEmpresa(emp)), GetTipoColaborador(emp, col), S(col), Zeros(calculo, 4),
                  Zeros(GetTrocaTabelaEvento(), 3), TString_JOV::GetPreencheEsquerda(GetCodigoEvento(d), 4, '0'),
                  GetValorFormatado(Valor(d, "BDREFV")), GetValorFormatado(Valor(d, "BDVALV")),
                  Zeros(GetTipoCalculo(d), 2), GetReferenciaFormatada(Int(d, "BDREF")),
                  GetDataFormatada(d.FN("BDDATAPAG"))});
}

// File 1041 --------------------------------------------------------------------------------------------

void TModeloExpOutSisSenior::Exp1041PagamentoTerceiros() {
    // The services table numbers a service by BDCODSERV alone (no sequence column of its own).
    std::string sql;
    // The join to the calculation table is an inner one, so a service without a calculation is not
    // exported, while the two left joins keep services lacking a cost centre or municipal
    // activity. Other discounts are what remains of the credit after income tax, INSS and net pay:
    // 1000 - 50 - 110 - 820 gives 20. BDCODRETIR and BDVALORISS are constant zeros, selected so
    // that the line builder finds those columns.
    for (const char *p :
         {"select S.BDCODEMP, CC.BDCODTPCC, S.BDCODTER, S.BDREFSERV, S.BDCODSERV, S.BDDATAPAGSERV, ",
          "    C.BDCREDITOSERV, C.BDCREDITOSERV - C.BDVALORIR - C.BDVALORINSS - C.BDLIQUIDO BDOUTROSDESCONTOS, ",
          "    C.BDBASEINSS, c.BDFAIXAINSS, C.BDVALORINSS, C.BDBASEIR, C.BDVALORIR, S.BDPERCISS, C.BDLIQUIDO, ",
          "    S.BDOBSSERV, M.BDDESCATVM, 0 BDCODRETIR, 0 BDVALORISS ", " from QRH_BASE_TSERVTERC S ",
          " JOIN QRHF_BASE_CALC_TERC c ON C.BDCODTER = S.BDCODTER AND C.BDCODEMP = S.BDCODEMP AND C.BDCODSERV = "
          "S.BDCODSERV ",
          " left outer join CENTROS_TPCC CC on (CC.BDCODCENTRO = S.BDCODCENTRO and CC.BDCODTPCC = S.BDCODTPCC) ",
          " left outer join TATVMUNICIPAL M on M.BDCODATVM = S.BDCODATVM "})
        sql += std::string(p) + "\r";
    // The filter has to come after the joins and before the order by, and it uses the S alias
    // given to the services table above.
    sql += GetWhereEmpFun("S.BDCODEMP", "", "", "S.BDCODTER") + "\r";
    // The row order also decides the sequence numbers, since the line builder counts rows as they
    // arrive.
    sql += " order by S.BDCODEMP, S.BDREFSERV, S.BDCODTER ";
    SalvaTextoArquivoProjeto("Outros Sistemas R041PAGTER.sql", sql);
    ExpPadrao([this](TDAOFactory *d) { return MontaLinha1041PagamentoTerceiros(d); }, "R032TPG", sql);
}

std::string TModeloExpOutSisSenior::MontaLinha1041PagamentoTerceiros(TDAOFactory *prDados) {
    // The counter is a member, so it carries on from one call to the next; this method does not
    // restart it for a new worker, company or month.
    ++FSequencial;
    if (!prDados)
        return Linha({"NUMEMP -  Código da Empresa",
                      "CMPPTE -  Competência Pagto Terceiro",
                      "TIPCOL -  Tipo Colabolador",
                      "NUMCAD -  Cadastro do Terceiro",
                      "SEQPTE -  Sequência ",
                      "SRVTER -  Descrição do Serviço Prestado Pelo Terceiro",
                      "NRORPA -  Número do RPCI",
                      "PERGRP -  Percentual Grps",
                      "CODRET -  Código de Retenção do IRF",
                      "DATPAG -  Data de Pagto dos Rendimentos",
                      "RENBRU -  Rendimentos Bruto",
                      "OUTDES -  Outros Descontos",
                      "BASINS -  Base de Cálculo INSS",
                      "DEDINS -  NS\tDeduções do Inss",
                      "BASIRF -  Base de Cálculo do IRF",
                      "IRFRET -  Valor do IR Retido Fonte",
                      "VALISS -  Valor do ISS",
                      "CODCCU -  Código do C.Custo",
                      "PERISS -  Percentual de ISS",
                      "VALLIQ -  Valor Líquido"});
    TDAOFactory &d = *prDados;
    constexpr int ContratoTerceiro = 2;
    // Values follow the heading order above. The service description is trimmed before being cut
    // to 249 characters, so the blanks removed do not use up the limit. The worker type is the
    // fixed contract 2, not read from the row.
    return Linha({S(GetTrocaEmpresa(Int(d, "BDCODEMP"))),
                  GetReferenciaFormatada(Int(d, "BDREFSERV")),
                  GetTipoColaborador(ContratoTerceiro),
                  S(Int(d, "BDCODTER")),
                  Zeros(FSequencial, 3),
                  Primeiros(Trim(Txt(d, "BDOBSSERV")), 249),
                  Zeros(Txt(d, "BDCODSERV"), 9),
                  GetValorFormatado(Valor(d, "BDFAIXAINSS")),
                  Zeros(Txt(d, "BDCODRETIR"), 4),
                  GetDataFormatada(d.FN("BDDATAPAGSERV")),
                  GetValorFormatado(Valor(d, "BDCREDITOSERV")),
                  GetValorFormatado(Valor(d, "BDOUTROSDESCONTOS")),
                  GetValorFormatado(Valor(d, "BDBASEINSS")),
                  GetValorFormatado(Valor(d, "BDVALORINSS")),
                  GetValorFormatado(Valor(d, "BDBASEIR")),
                  GetValorFormatado(Valor(d, "BDVALORIR")),
                  GetValorFormatado(Valor(d, "BDVALORISS")),
                  Txt(d, "BDCODTPCC"),
                  GetValorFormatado(Valor(d, "BDPERCISS")),
                  GetValorFormatado(Valor(d, "BDLIQUIDO"))});
}

} // namespace folha
