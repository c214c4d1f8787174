// Sums over stored rows: the 13th-salary, 13th-advance and vacation items of the year by class, the
// items of the normal payroll behind a complementary one, the vacation third deferred since March 2020
// and the time bank of the month. A reader the calculation did not load counts nothing.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uUtil_RH.h"

#include <string>

namespace folha {

namespace {

//! A classification argument: a text as written, a number as its source text.
std::string ClasseGravada(const TArgs &a, int i) {
    if (a[i].Type() == VarType::Text)
        return Trim(a[i].AsString());
    const std::string_view fonte = a.SourceText(i);
    return fonte.empty() ? Trim(a[i].AsString()) : Trim(std::string(fonte));
}

//! How a reader's rows are chosen: by reference (up to the calculation's, in its year) or all of them.
struct TLinhasClasse {
    const char *Ref = nullptr; //!< reference column (YYYYMM); nullptr: every row of the employee
    const char *Ano = nullptr; //!< year column (nullptr: the year of the reference)
    const char *Valor;         //!< column added
};

bool TemColunas(TDAOFactory &dao, std::initializer_list<const char *> colunas) {
    for (const char *c : colunas)
        if (c && dao.FindField(c) < 0)
            return false;
    return true;
}

//! The rows of the employee in the reader whose classification falls, level by level, under each
//! prefix (a row under two prefixes counts twice); 2 decimals.
Currency SomaLinhasClasse(TIntCalc &p, TDAOFactory *prDao, const TArgs &prArgs, const TLinhasClasse &prLinhas) {
    if (!prDao || prDao->IsEmpty() ||
        !TemColunas(*prDao, {"BDCODEMP", "BDCODCOL", "BDCLAVER", prLinhas.Valor, prLinhas.Ref, prLinhas.Ano}))
        return Currency();
    const int emp = p.GetCODEMP(), col = p.GetCODCOL(), recno = prDao->GetRecNo();
    Currency total;
    for (prDao->First(); !prDao->Eof(); prDao->Next()) {
        if (prDao->FN("BDCODEMP").AsInteger() != emp || prDao->FN("BDCODCOL").AsInteger() != col)
            continue;
        if (prLinhas.Ref) {
            const int ref = prDao->FN(prLinhas.Ref).AsInteger();
            if (ref > p.FReferencia)
                break; // the rows come in ascending reference order
            const int ano = prLinhas.Ano ? prDao->FN(prLinhas.Ano).AsInteger() : ref / 100;
            if (ano != p.FAnoCalc)
                continue;
        }
        const std::string classe = prDao->FN("BDCLAVER").AsString();
        for (int i = 0; i < prArgs.Count(); ++i)
            if (ComparaClassificacoes(classe, ClasseGravada(prArgs, i)))
                total += prDao->FN(prLinhas.Valor).AsCurrency();
    }
    if (recno > 0)
        prDao->SetRecNo(recno);
    return Arredonda(total, 2);
}

TDAOFactory *Leitor(const std::unique_ptr<TVerbaRFEMGR> &prDao) { return prDao.get(); }

bool FolhaNormal(TIntCalc &p) {
    const TTipoCalculoRH t = p.FColCon ? p.FColCon->GetTipoCalculo() : p.FTipoFolha;
    return t == TTipoCalculoRH::tcalcFolhaNormal || t == TTipoCalculoRH::tcalcFolhaComplementar ||
           t == TTipoCalculoRH::tcalcRescisao;
}

//! The listed codes, all integers, joined with commas.
std::string CodigosGravados(const TArgs &a) {
    std::string lista;
    for (int i = 0; i < a.Count(); ++i)
        lista += (i ? "," : "") + std::to_string(a[i].AsInteger());
    return lista;
}

//! Sum of one column of the employee's stored normal-payroll items under a condition on the month.
Currency SomaFolhaNormal(TIntCalc &p, const TArgs &a, const std::string &prColuna, const std::string &prMeses) {
    if (!p.FColCon || p.FColCon->Eof())
        return Currency();
    const std::string codigos = CodigosGravados(a);
    TSQLMGR::Emprestimo q;
    q->CommandText("select sum(" + prColuna + ") TOTAL from QRHF_EMP_TVERBAFN where BDCODEMP = " +
                   std::to_string(p.GetCODEMP()) + " and BDCODCOL = " + std::to_string(p.GetCODCOL()) + " and " +
                   prMeses + (codigos.empty() ? "" : " and BDCODVER in (" + codigos + ")"));
    return q->IsEmpty() ? Currency() : q->FN("TOTAL").AsCurrency();
}

//! In a complementary payroll, a column of the listed items in the normal payroll of the month it
//! complements; 0 in any other calculation. Cached with the arguments.
Variant ValorFolhaNormalComplementada(TIntCalc &p, const char *prNome, TArgs &a, const char *prColuna) {
    if (p.FTipoFolha != TTipoCalculoRH::tcalcFolhaComplementar)
        return Variant(Currency());
    int indice = 0;
    if (p.FListaForm.FormulaCalculada(p.FReferencia, prNome, indice, &a))
        return Variant(p.FListaForm.GetFormulaCalc(indice).ValorCurrency);
    const Currency v = SomaFolhaNormal(p, a, prColuna, "BDREFFN = " + std::to_string(p.FReferencia));
    p.FListaForm.Add(p.FReferencia, prNome, Variant(v), &a);
    return Variant(v);
}

//! The four time-bank totals of the month, computed and cached together; the one asked answered.
Variant BancoHoras(TIntCalc &p, const char *prNome) {
    int indice = 0;
    if (p.FListaForm.FormulaCalculada(p.FReferencia, prNome, indice))
        return Variant(p.FListaForm.GetFormulaCalc(indice).ValorCurrency);
    Currency credito, debito, saldoCredito, saldoDebito;
    TDAOFactory *dao = p.FColCon ? p.FColCon->FDAOBancoHoras.get() : nullptr;
    if (dao && !dao->IsEmpty() && TemColunas(*dao, {"BDCODEMP", "BDCODCOL", "BDCREDITO", "BDDEBITO", "BDSALDOINICIAL"}))
        for (dao->First(); !dao->Eof(); dao->Next()) {
            if (dao->FN("BDCODEMP").AsInteger() != p.GetCODEMP() || dao->FN("BDCODCOL").AsInteger() != p.GetCODCOL())
                continue;
            credito += p.HD2(dao->FN("BDCREDITO").AsCurrency());
            debito += p.HD2(dao->FN("BDDEBITO").AsCurrency());
            const Currency saldo = dao->FN("BDSALDOINICIAL").AsCurrency();
            if (saldo < Currency())
                saldoDebito += p.HD2(-saldo);
            else
                saldoCredito += p.HD2(saldo);
        }
    const std::pair<const char *, Currency> totais[] = {{"bancohorascredito", credito},
                                                        {"bancohorasdebito", debito},
                                                        {"bancohorassaldocredito", saldoCredito},
                                                        {"bancohorassaldodebito", saldoDebito}};
    Currency pedido = p.DH2(saldoDebito);
    for (const auto &[nome, total] : totais) {
        const Currency horas = p.DH2(total);
        p.FListaForm.Add(p.FReferencia, nome, Variant(horas));
        if (SameText(nome, prNome))
            pedido = horas;
    }
    return Variant(pedido);
}

} // namespace

Currency TIntCalc::GetBancoHoras(const std::string &prFormula) {
    return BancoHoras(*this, prFormula.c_str()).AsCurrency();
}

namespace {

const bool registradaSomasGravadas = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvSomas, "somas de cálculos gravados",
    {
        {"soclass13",
         [](TIntCalc &p, TArgs &a) {
             return Variant(SomaLinhasClasse(p, p.FColCon ? p.FColCon->FDAOVerbas13Sal : nullptr, a,
                                             {"REF13", nullptr, "BDVALV13"}));
         }},
        {"soclassad13",
         [](TIntCalc &p, TArgs &a) {
             return Variant(SomaLinhasClasse(p, p.FColCon ? p.FColCon->FDAOAd13Salario : nullptr, a,
                                             {"REFA13", "ANOA13", "BDVALVA13"}));
         }},
        {"soclassfer",
         [](TIntCalc &p, TArgs &a) {
             return Variant(SomaLinhasClasse(p, p.FColCon ? Leitor(p.FColCon->FDAOVerbasFer) : nullptr, a,
                                             {nullptr, nullptr, "BDVALVFE"}));
         }},
        {"soclassabono",
         [](TIntCalc &p, TArgs &a) {
             return Variant(SomaLinhasClasse(p, p.FColCon ? Leitor(p.FColCon->FDAOVerbasAbono) : nullptr, a,
                                             {nullptr, nullptr, "BDVALVFE"}));
         }},
        {"soclassferdobro",
         [](TIntCalc &p, TArgs &a) {
             return Variant(SomaLinhasClasse(p, p.FColCon ? Leitor(p.FColCon->FDAOVerbasFerDob) : nullptr, a,
                                             {nullptr, nullptr, "BDVALVFE"}));
         }},
        {"soclassabonoferdobro",
         [](TIntCalc &p, TArgs &a) {
             return Variant(SomaLinhasClasse(p, p.FColCon ? Leitor(p.FColCon->FDAOVerbasAbFerD) : nullptr, a,
                                             {nullptr, nullptr, "BDVALVFE"}));
         }},
        {"sofnfc", [](TIntCalc &p, TArgs &a) { return ValorFolhaNormalComplementada(p, "sofnfc", a, "BDVALVFN"); }},
        {"rffnfc", [](TIntCalc &p, TArgs &a) { return ValorFolhaNormalComplementada(p, "rffnfc", a, "BDREFVFN"); }},
        {"rfafnfc",
         [](TIntCalc &p, TArgs &a) { return ValorFolhaNormalComplementada(p, "rfafnfc", a, "BDREFAUXVFN"); }},
        // Earlier convocations of the same month exist only for intermittent calculations.
        {"soantint", [](TIntCalc &, TArgs &) { return Variant(Currency()); }},
        {"soant_umtercoferiascovid19",
         [](TIntCalc &p, TArgs &a) {
             if (!FolhaNormal(p))
                 return Variant(Currency());
             return Variant(SomaFolhaNormal(p, a, "BDVALVFN",
                                            "BDREFFN <> " + std::to_string(p.FReferencia) + " and BDREFFN >= 202003"));
         }},
        // The previous month's INSS bases read by a salary advance; no other calculation has them.
        {"totproant", [](TIntCalc &, TArgs &) { return Variant(Currency()); }},
        {"bancohorascredito", [](TIntCalc &p, TArgs &) { return Variant(p.GetBancoHoras("bancohorascredito")); }},
        {"bancohorasdebito", [](TIntCalc &p, TArgs &) { return Variant(p.GetBancoHoras("bancohorasdebito")); }},
        {"bancohorassaldocredito",
         [](TIntCalc &p, TArgs &) { return Variant(p.GetBancoHoras("bancohorassaldocredito")); }},
        {"bancohorassaldodebito",
         [](TIntCalc &p, TArgs &) { return Variant(p.GetBancoHoras("bancohorassaldodebito")); }},
    });

using enum TTipoNome;
const bool descritosSomasGravadas = TVocabulario::Instancia().DescreveNomes({
    {"soclass13", tnMoeda, -1, -1, "classes...", "soma das classes dadas no 13º salário calculado"},
    {"soclassad13", tnMoeda, -1, -1, "classes...", "soma das classes dadas no adiantamento do 13º salário"},
    {"soclassfer", tnMoeda, -1, -1, "classes...", "soma das classes dadas nas férias calculadas"},
    {"soclassabono", tnMoeda, -1, -1, "classes...", "soma das classes dadas no abono de férias"},
    {"soclassferdobro", tnMoeda, -1, -1, "classes...", "soma das classes dadas nas férias em dobro"},
    {"soclassabonoferdobro", tnMoeda, -1, -1, "classes...", "soma das classes dadas no abono das férias em dobro"},
    {"sofnfc", tnMoeda, -1, -1, "códigos de verba...", "valores das verbas dadas na folha normal complementada"},
    {"rffnfc", tnMoeda, -1, -1, "códigos de verba...", "referências das verbas dadas na folha normal complementada"},
    {"rfafnfc", tnMoeda, -1, -1, "códigos de verba...",
     "referências auxiliares das verbas dadas na folha normal complementada"},
    {"soantint", tnMoeda, -1, -1, "códigos de verba...", "valores das convocações anteriores do mês (intermitente)"},
    {"soant_umtercoferiascovid19", tnMoeda, -1, -1, "códigos de verba...",
     "terço de férias das verbas dadas pago nas folhas desde 202003"},
    {"totproant", tnMoeda, 0, 0, "", "bases do INSS do mês anterior lidas pelo adiantamento salarial"},
    {"bancohorascredito", tnMoeda, 0, 0, "", "crédito do banco de horas no mês"},
    {"bancohorasdebito", tnMoeda, 0, 0, "", "débito do banco de horas no mês"},
    {"bancohorassaldocredito", tnMoeda, 0, 0, "", "saldo credor do banco de horas"},
    {"bancohorassaldodebito", tnMoeda, 0, 0, "", "saldo devedor do banco de horas"},
});

} // namespace

} // namespace folha
