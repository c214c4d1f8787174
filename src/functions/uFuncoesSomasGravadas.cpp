// Sums over stored rows: the 13th-salary, 13th-advance and vacation items of the year by class, and the
// time bank of the month. A reader the calculation did not load counts nothing.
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
    // A class written as text is taken by its value, trimmed, so "1.10" and " 1.10 " select the
    // same rows.
    if (a[i].Type() == VarType::Text)
        return Trim(a[i].AsString());
    // A class written without quotes arrives as a number, whose value cannot tell 1.10 from 1.1.
    // The text typed in the formula keeps the final zero, so that is what gets compared; the
    // value's own text serves only when there is no source text.
    const std::string_view fonte = a.SourceText(i);
    return fonte.empty() ? Trim(a[i].AsString()) : Trim(std::string(fonte));
}

//! How a reader's rows are chosen: by reference (up to the calculation's, in its year) or all of them.
struct TLinhasClasse {
    const char *Ref = nullptr; //!< reference column (YYYYMM); nullptr: every row of the employee
    const char *Ano = nullptr; //!< year column (nullptr: the year of the reference)
    const char *Valor;         //!< column added
};

// Null names are skipped, which lets a caller list its optional columns without testing them
// first. One absent column is enough to answer false.
bool TemColunas(TDAOFactory &dao, std::initializer_list<const char *> colunas) {
    for (const char *c : colunas)
        if (c && dao.FindField(c) < 0)
            return false;
    return true;
}

//! The rows of the employee in the reader whose classification falls, level by level, under each
//! prefix (a row under two prefixes counts twice); 2 decimals.
Currency SomaLinhasClasse(TIntCalc &p, TDAOFactory *prDao, const std::vector<std::string> &prClasses,
                          const TLinhasClasse &prLinhas) {
    // A null or empty reader, or one lacking a needed column, gives zero here instead of failing
    // on a field read inside the loop.
    if (!prDao || prDao->IsEmpty() ||
        !TemColunas(*prDao, {"BDCODEMP", "BDCODCOL", "BDCLAVER", prLinhas.Valor, prLinhas.Ref, prLinhas.Ano}))
        return Currency();
    // The record number is kept because the scan below moves the cursor of a reader that belongs
    // to the calculation, not to this function.
    const int emp = p.GetCODEMP(), col = p.GetCODCOL(), recno = prDao->GetRecNo();
    Currency total;
    for (prDao->First(); !prDao->Eof(); prDao->Next()) {
        // The reader may hold other employees' rows. This test has to come before the reference
        // test: the break below then depends only on the order of this employee's own rows, and
        // another employee's later month cannot end the scan.
        if (prDao->FN("BDCODEMP").AsInteger() != emp || prDao->FN("BDCODCOL").AsInteger() != col)
            continue;
        if (prLinhas.Ref) {
            const int ref = prDao->FN(prLinhas.Ref).AsInteger();
            if (ref > p.FReferencia)
                break; // the rows come in ascending reference order
            // Without a year column the year comes from the reference, as in 202403 / 100 = 2024.
            // For a calculation of 202405, a row of 202312 is skipped by year, 202403 counts and
            // 202406 ends the scan.
            const int ano = prLinhas.Ano ? prDao->FN(prLinhas.Ano).AsInteger() : ref / 100;
            if (ano != p.FAnoCalc)
                continue;
        }
        const std::string classe = prDao->FN("BDCLAVER").AsString();
        for (const std::string &prefixo : prClasses)
            if (ComparaClassificacoes(classe, prefixo))
                total += prDao->FN(prLinhas.Valor).AsCurrency();
    }
    // Puts the cursor back where the caller had it. With a record number of zero or less there is
    // no position to restore, and the reader stays where the scan stopped.
    if (recno > 0)
        prDao->SetRecNo(recno);
    // Rounding happens once, on the finished sum, so the rows' fractions accumulate before any are
    // dropped.
    return Arredonda(total, 2);
}

//! Per prefix of the arguments one stored-row sum, each part rounded.
Currency PorPrefixo(TIntCalc &p, const TArgs &a, Currency (TIntCalc::*prSoma)(const std::vector<std::string> &)) {
    // Every argument goes alone through the member function, so each makes its own scan and its
    // own rounding. Sums of 1.004 and 1.004 give 1.00 + 1.00 = 2.00, where a single call with both
    // prefixes would round 2.008 to 2.01. No arguments give zero.
    Currency total;
    for (int i = 0; i < a.Count(); ++i)
        total += (p.*prSoma)({ClasseGravada(a, i)});
    return total;
}

// Lends the reader as a plain base pointer, so the callers can choose between it and nullptr in
// one expression. Ownership stays with the unique_ptr.
TDAOFactory *Leitor(const std::unique_ptr<TVerbaRFEMGR> &prDao) { return prDao.get(); }

//! The four time-bank totals of the month, computed and cached together; the one asked answered.
Variant BancoHoras(TIntCalc &p, const char *prNome) {
    int indice = 0;
    // The cache is keyed by reference and name. Whichever of the four names is asked first fills
    // all of them, and the others are then answered from here.
    if (p.FListaForm.FormulaCalculada(p.FReferencia, prNome, indice))
        return Variant(p.FListaForm.GetFormulaCalc(indice).ValorCurrency);
    Currency credito, debito, saldoCredito, saldoDebito;
    TDAOFactory *dao = p.FColCon ? p.FColCon->FDAOBancoHoras.get() : nullptr;
    // Without a usable reader the loop is skipped, yet the four zero totals are still cached
    // below.
    if (dao && !dao->IsEmpty() && TemColunas(*dao, {"BDCODEMP", "BDCODCOL", "BDCREDITO", "BDDEBITO", "BDSALDOINICIAL"}))
        for (dao->First(); !dao->Eof(); dao->Next()) {
            if (dao->FN("BDCODEMP").AsInteger() != p.GetCODEMP() || dao->FN("BDCODCOL").AsInteger() != p.GetCODCOL())
                continue;
            // Amounts go through HD2 before being added and the totals through DH2 afterwards. The
            // accumulators therefore hold converted values, and a raw column must not be added to
            // them.
            credito += p.HD2(dao->FN("BDCREDITO").AsCurrency());
            debito += p.HD2(dao->FN("BDDEBITO").AsCurrency());
            const Currency saldo = dao->FN("BDSALDOINICIAL").AsCurrency();
            // The opening balance is split by sign row by row, not netted: rows of 5 and -2 add to
            // the credit and debit balances separately. The debit balance is kept as a positive
            // amount.
            if (saldo < Currency())
                saldoDebito += p.HD2(-saldo);
            else
                saldoCredito += p.HD2(saldo);
        }
    // These names are the cache keys, so they must stay equal to the names the formulas ask for in
    // the table at the end.
    const std::pair<const char *, Currency> totais[] = {{"bancohorascredito", credito},
                                                        {"bancohorasdebito", debito},
                                                        {"bancohorassaldocredito", saldoCredito},
                                                        {"bancohorassaldodebito", saldoDebito}};
    // Starting value of the answer, kept only if the name asked for is none of the four; otherwise
    // the loop replaces it.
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

// The name does double duty: it is the cache key and it picks which of the four totals comes back.
Currency TIntCalc::GetBancoHoras(const std::string &prFormula) {
    return BancoHoras(*this, prFormula.c_str()).AsCurrency();
}

// No year column is given, so the year is taken from REF13 itself and only months up to the
// calculation's count.
Currency TIntCalc::SOVerbasClasse13(const std::vector<std::string> &prClasses) {
    return SomaLinhasClasse(*this, FColCon ? FColCon->FDAOVerbas13Sal : nullptr, prClasses,
                            {"REF13", nullptr, "BDVALV13"});
}

// The year comes from ANOA13 and not from the month of the advance: a row with REFA13 202401 and
// ANOA13 2023 is left out of a 2024 calculation, though its month is in 2024.
Currency TIntCalc::SOVerbasClasseAd13(const std::vector<std::string> &prClasses) {
    return SomaLinhasClasse(*this, FColCon ? FColCon->FDAOAd13Salario : nullptr, prClasses,
                            {"REFA13", "ANOA13", "BDVALVA13"});
}

// With no reference column there is no test of month or year: every row of the employee in the
// reader is a candidate, so the period covered is decided by what was loaded into it.
Currency TIntCalc::SOVerbasClasseFe(const std::vector<std::string> &prClasses) {
    return SomaLinhasClasse(*this, FColCon ? Leitor(FColCon->FDAOVerbasFer) : nullptr, prClasses,
                            {nullptr, nullptr, "BDVALVFE"});
}

// The allowance and double-vacation sums differ from the vacation one only in the reader, since
// all four add BDVALVFE.
Currency TIntCalc::SOVerbasClasseAbono(const std::vector<std::string> &prClasses) {
    return SomaLinhasClasse(*this, FColCon ? Leitor(FColCon->FDAOVerbasAbono) : nullptr, prClasses,
                            {nullptr, nullptr, "BDVALVFE"});
}

Currency TIntCalc::SOVerbasClasseFerDobro(const std::vector<std::string> &prClasses) {
    return SomaLinhasClasse(*this, FColCon ? Leitor(FColCon->FDAOVerbasFerDob) : nullptr, prClasses,
                            {nullptr, nullptr, "BDVALVFE"});
}

Currency TIntCalc::SOVerbasClasseAbonoFerDobro(const std::vector<std::string> &prClasses) {
    return SomaLinhasClasse(*this, FColCon ? Leitor(FColCon->FDAOVerbasAbFerD) : nullptr, prClasses,
                            {nullptr, nullptr, "BDVALVFE"});
}

// The SOClass functions take formula arguments and round per argument, while the SOVerbasClasse
// ones take a ready list and round once, so the two can differ by cents.
Currency TIntCalc::SOClass13(const TArgs &prArgs) { return PorPrefixo(*this, prArgs, &TIntCalc::SOVerbasClasse13); }
Currency TIntCalc::SOClassAd13(const TArgs &prArgs) { return PorPrefixo(*this, prArgs, &TIntCalc::SOVerbasClasseAd13); }
Currency TIntCalc::SOClassFer(const TArgs &prArgs) { return PorPrefixo(*this, prArgs, &TIntCalc::SOVerbasClasseFe); }
Currency TIntCalc::SOClassAbono(const TArgs &prArgs) {
    return PorPrefixo(*this, prArgs, &TIntCalc::SOVerbasClasseAbono);
}
Currency TIntCalc::SOClassFerDobro(const TArgs &prArgs) {
    return PorPrefixo(*this, prArgs, &TIntCalc::SOVerbasClasseFerDobro);
}
Currency TIntCalc::SOClassAbonoFerDobro(const TArgs &prArgs) {
    return PorPrefixo(*this, prArgs, &TIntCalc::SOVerbasClasseAbonoFerDobro);
}

namespace {

// The constant exists so that the registration runs during static initialization; its value is not
// read here.
const bool registradaSomasGravadas = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvSomas, "somas de cálculos gravados",
    {
        {"soclass13", [](TIntCalc &p, TArgs &a) { return Variant(p.SOClass13(a)); }},
        {"soclassad13", [](TIntCalc &p, TArgs &a) { return Variant(p.SOClassAd13(a)); }},
        {"soclassfer", [](TIntCalc &p, TArgs &a) { return Variant(p.SOClassFer(a)); }},
        {"soclassabono", [](TIntCalc &p, TArgs &a) { return Variant(p.SOClassAbono(a)); }},
        {"soclassferdobro", [](TIntCalc &p, TArgs &a) { return Variant(p.SOClassFerDobro(a)); }},
        {"soclassabonoferdobro", [](TIntCalc &p, TArgs &a) { return Variant(p.SOClassAbonoFerDobro(a)); }},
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
// Repeats the names registered above, one entry each, so a name added or renamed there has to
// change here too. The names that take classes carry -1, -1 and those read without arguments 0, 0.
const bool descritosSomasGravadas = TVocabulario::Instancia().DescreveNomes({
    {"soclass13", tnMoeda, -1, -1, "classes...", "soma das classes dadas no 13º salário calculado"},
    {"soclassad13", tnMoeda, -1, -1, "classes...", "soma das classes dadas no adiantamento do 13º salário"},
    {"soclassfer", tnMoeda, -1, -1, "classes...", "soma das classes dadas nas férias calculadas"},
    {"soclassabono", tnMoeda, -1, -1, "classes...", "soma das classes dadas no abono de férias"},
    {"soclassferdobro", tnMoeda, -1, -1, "classes...", "soma das classes dadas nas férias em dobro"},
    {"soclassabonoferdobro", tnMoeda, -1, -1, "classes...", "soma das classes dadas no abono das férias em dobro"},
    {"totproant", tnMoeda, 0, 0, "", "bases do INSS do mês anterior lidas pelo adiantamento salarial"},
    {"bancohorascredito", tnMoeda, 0, 0, "", "crédito do banco de horas no mês"},
    {"bancohorasdebito", tnMoeda, 0, 0, "", "débito do banco de horas no mês"},
    {"bancohorassaldocredito", tnMoeda, 0, 0, "", "saldo credor do banco de horas"},
    {"bancohorassaldodebito", tnMoeda, 0, 0, "", "saldo devedor do banco de horas"},
});

} // namespace

} // namespace folha
