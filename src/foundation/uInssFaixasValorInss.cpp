// The INSS contribution withheld from one calculation: the bracket rule (from 202003) and the
// earlier rule of one rate on the whole base.
#include "foundation/uInssFaixasDBMGR.h"

#include "platform/Rounding.h"
#include "platform/StringUtils.h"

#include <algorithm>
#include <initializer_list>

namespace folha {

namespace inss_detail {

Currency Max0(Currency v) { return v < Currency() ? Currency() : v; }

bool Em(int categoria, std::initializer_list<int> grupo) {
    return std::find(grupo.begin(), grupo.end(), categoria) != grupo.end();
}
bool EmpregAfins(int c) { return Em(c, {101, 102, 103, 104, 105, 106, 111, 201, 202}); }
bool ContriAfins(int c) {
    return Em(c, {401, 410, 701, 711, 712, 721, 722, 723, 731, 734, 738, 741, 751, 761, 771, 781});
}
bool Outros(int c) { return Em(c, {901, 902, 903, 904, 905}); }
bool ContribuinteRPA(int c) { return Em(c, {701, 711, 712, 721, 722, 723, 731, 734, 738, 741, 751, 761, 771, 781}); }

//! The ceiling under the newer recording of the other employments: with indicator 0 or 99 the base is
//! what the ceiling leaves above them when they stay under it, with 1 or 2 whenever they pass it; else the
//! base is zeroed when something alone reaches the ceiling. False (the recording does not apply) when
//! nothing is recorded.
template <class Zera>
bool TetoRegistroNovo(int prIndicadorMV, Currency M, Currency T, Currency &base, Currency &F, Zera &&zera_se_teto) {
    if (M <= Currency())
        return false;
    const bool indicador_0 = prIndicadorMV == 0 || prIndicadorMV == 99;
    if (!indicador_0 && prIndicadorMV != 1 && prIndicadorMV != 2)
        return true;
    if ((!indicador_0 || M < T) && base + M > T)
        base = T - M;
    else
        zera_se_teto();
    F = base;
    return true;
}

//! The base that chooses the rate: the grouped base with the others' bases when there is one (all under
//! the percentage subject to INSS), otherwise this calculation's base (its percentage to the cent) and
//! the others' bases. C is passed as 0 when the similar-category bases do not count.
Currency BaseAliquota(const TParamInss &p, Currency G, Currency C, Currency P, Currency S, Currency X) {
    if (!G.IsZero()) {
        Currency b = G + C + P + S + X;
        return p.prPercInss.IsZero() ? b : Percentual(b, p.prPercInss);
    }
    Currency b = p.prPercInss.IsZero() ? p.prBase : inss::PercentualCentavos(p.prBase, p.prPercInss);
    return b + C + P + S + X;
}

bool Progressivo(TTypeCalcINSS t) {
    return t == TTypeCalcINSS::tciNormal || t == TTypeCalcINSS::tciUltimaFaixaPercFixo;
}

//! The flat rates of a contributor (a director, a self-employed worker: 11 % or 20 % of the
//! remuneration up to the ceiling): the contribution is the base times the rate rounded to the cent,
//! as every contribution is (2025 ceiling: 8,157.41 x 11 % = 897.3151 is 897.32, not 897.31).
bool TaxaDeContribuinte(TTypeCalcINSS t) {
    return t == TTypeCalcINSS::tciUltimaFaixa || t == TTypeCalcINSS::tciPercFixo;
}

const Currency Vinte = Currency::FromUnits(20);
const Currency Oito = Currency::FromUnits(8);

} // namespace inss_detail

using namespace inss_detail;

TResultInss TInssFaixasMGR::ValorInss(const TComponent *prMultiplosContratos, int prIndicadorMV,
                                      TDAOFactory *prDAOBaseMV, int prEmp, int prCol, int prTipoCalc, bool prPorTomador,
                                      Currency prValorProporc, Currency prTotalProporc, TTypeCalcINSS prTipoCalculoInss,
                                      int prCodInss, Currency prBase, Currency prBaseMV, Currency prValMV,
                                      Currency prBaseAgrupada, Currency prPercInss, Currency prFaixaInss,
                                      bool prCalculo, bool prComplementar, bool prCalculoIntermitente,
                                      Currency prTransfInssBase, Currency prTransfInssValor, int prRefCalc,
                                      int prCodServico) {
    TParamInss p;
    p.prMultiplosContratos = prMultiplosContratos;
    p.prIndicadorMV = prIndicadorMV;
    p.prDAOBaseMV = prDAOBaseMV;
    p.prEmp = prEmp;
    p.prCol = prCol;
    p.prTipoCalc = prTipoCalc;
    p.prPorTomador = prPorTomador;
    p.prValorProporc = prValorProporc;
    p.prTotalProporc = prTotalProporc;
    p.prTipoCalculoInss = prTipoCalculoInss;
    p.prCodInss = prCodInss;
    p.prBase = prBase;
    p.prBaseMV = prBaseMV;
    p.prValMV = prValMV;
    p.prBaseAgrupada = prBaseAgrupada;
    p.prPercInss = prPercInss;
    p.prFaixaInss = prFaixaInss;
    p.prCalculo = prCalculo;
    p.prComplementar = prComplementar;
    p.prCalculoIntermitente = prCalculoIntermitente;
    p.prTransfInssBase = prTransfInssBase;
    p.prTransfInssValor = prTransfInssValor;
    p.prRefCalc = prRefCalc;
    p.prCodServico = prCodServico;
    return ValorInss(p);
}

TResultInss TInssFaixasMGR::ValorInss(const TParamInss &p) {
    // EC 103/2019: progressive by brackets from the reference March 2020 on.
    if (p.prRefCalc >= 202003) {
        TResultInss r = ValorInssNovo(p, true, false);
        // Without a company (a lookup of the table alone) there is no employer to ask about.
        if (p.prEmp > 0 && GetIsEmpPFCalcRPA(p.prEmp, p.prCol, p.prRefCalc, p.prCalculo, p.prCodServico))
            r.ValINSS = Currency();
        return r;
    }
    return ValorInssAnterior(p);
}

int TInssFaixasMGR::CategoriaColaborador(const TParamInss &p) {
    TSQLMGR::Emprestimo q;
    if (p.prCalculo)
        q->CommandText(" select first 1 FGTSTER.BDCATEGORIAESOCIAL  from QRHF_BASE_TTERC_FGTSGPS FGTSTER  where "
                       "FGTSTER.BDCODTER = " +
                       std::to_string(p.prCol) + " order by  BDCATEGORIAESOCIAL desc");
    else
        q->CommandText(
            " select first 1 FGTS.BDCATEGORIAESOCIAL  from QRHF_EMP_TCOLCON_FGTSGPS FGTS  where BDCODEMP = " +
            std::to_string(p.prEmp) + " and bdcodcol = " + std::to_string(p.prCol) +
            " order by  BDCATEGORIAESOCIAL desc");
    return q->Eof() ? 0 : q->FieldByName("BDCATEGORIAESOCIAL").AsInteger();
}

TInssFaixasMGR::TotaisMV TInssFaixasMGR::LeOutrosVinculos(const TParamInss &p, bool novo) {
    TotaisMV t;
    TDAOFactory *dao = p.prDAOBaseMV;
    if (!dao || !dao->SearchKey("BDCODEMP;BDCODCOL;BDTIPOCALC", {p.prEmp, p.prCol, p.prTipoCalc}))
        return t;
    t.lidos = true;
    std::string cnpj_emp;
    if (novo) {
        auto it = cnpj_.find(p.prEmp);
        if (it == cnpj_.end()) {
            TSQLMGR::Emprestimo q;
            q->CommandText(" select BDCNPJEMP  from TEMPRESAS  where BDCODEMP = " + std::to_string(p.prEmp));
            it = cnpj_.emplace(p.prEmp, q->Eof() ? "" : q->FieldByName("BDCNPJEMP").AsString()).first;
        }
        cnpj_emp = it->second;
    }
    const int cat_col = CategoriaColaborador(p);
    // Rows of the multiple-employment procedure carry the company of the other employment: a row of
    // the company under calculation is its own contract, already in this base.
    const bool tem_vinc = novo && dao->FindField("BDCODEMPVINC") >= 0;
    while (!dao->Eof() && dao->FN("BDCODEMP").AsInteger() == p.prEmp && dao->FN("BDCODCOL").AsInteger() == p.prCol &&
           dao->FN("BDTIPOCALC").AsInteger() == p.prTipoCalc) {
        Currency base = dao->FN("BDBASEINSS").AsCurrency();
        // An ignored row is counted nowhere: as a similar category or the same employer root it
        // would add the person's own base a second time.
        if (tem_vinc && dao->FN("BDCODEMPVINC").AsInteger() == p.prEmp) {
            dao->Next();
            continue;
        }
        t.M += base;
        t.V += dao->FN("BDVALORINSS").AsCurrency();
        int cat_mv = dao->FindField("BDCATEGORIAESOCIAL") >= 0 ? dao->FN("BDCATEGORIAESOCIAL").AsInteger() : 0;
        if ((EmpregAfins(cat_mv) && EmpregAfins(cat_col)) || (ContriAfins(cat_mv) && ContriAfins(cat_col)) ||
            (Outros(cat_mv) && Outros(cat_col)))
            t.C += base;
        if (novo) {
            std::string cnpj = dao->FindField("BDCNPJRESP") >= 0 ? dao->FN("BDCNPJRESP").AsString() : "";
            bool raiz = !cnpj.empty() &&
                        (cnpj_emp.size() == 18 ? cnpj.substr(0, 10) == cnpj_emp.substr(0, 10) : cnpj == cnpj_emp);
            if (raiz)
                t.R += base;
        }
        t.N = dao->FindField("BDCALCMVNOVO") >= 0 && tabela::TextoParaBool(dao->FN("BDCALCMVNOVO").AsString());
        dao->Next();
    }
    return t;
}

TResultInss TInssFaixasMGR::ValorInssNovo(const TParamInss &p, bool prCalcularBaseMVMesmaRaiz, bool prCalculandoMV) {
    const TTypeCalcINSS tipo = p.prTipoCalculoInss;
    const Currency zero;
    const Currency T = BaseTetoInss(p.prCodInss);
    Currency F, A, B, M, V, C, R, S, Sv, P, Pv;
    if (p.prComplementar || p.prCalculoIntermitente) {
        P = p.prBaseMV;
        Pv = p.prValMV;
    }
    const Currency X = p.prTransfInssBase, Xv = p.prTransfInssValor, G = p.prBaseAgrupada;
    bool N = false;
    SearchCalc(p.prCodInss);
    const int inicio = pos_;
    TResultInss res;

    // Step 1: other employments of the person.
    TotaisMV mv = LeOutrosVinculos(p, true);
    if (mv.lidos) {
        M = mv.M;
        V = mv.V;
        C = mv.C;
        R = mv.R;
        N = mv.N;
        if (p.prCalculo) {
            S = p.prBaseMV - M;
            Sv = p.prValMV - V;
        }
    }

    // The base that chooses the rate.
    Currency base_aliq = BaseAliquota(p, G, prCalculandoMV ? zero : C, P, S, X);

    // Step 2: rate positioning.
    const int n = int(faixas_.size());
    if (!Progressivo(tipo)) {
        int ultima = UltimaFaixa(inicio, p.prCodInss);
        if (ultima >= 0)
            F = faixas_[size_t(ultima)].limite;
        A = tipo == TTypeCalcINSS::tciPercFixo              ? Vinte
            : tipo == TTypeCalcINSS::tciNormalFaixaPercFixo ? Oito
                                                            : getALIQINSSULTIMAFAIXA();
        if (base_aliq <= F) {
            if (tipo == TTypeCalcINSS::tciPercFixo)
                B = Vinte;
            else if (tipo == TTypeCalcINSS::tciUltimaFaixa)
                B = getALIQINSSULTIMAFAIXA();
        }
    } else {
        for (int i = inicio; i >= 0 && i < n && faixas_[size_t(i)].cod == p.prCodInss; ++i) {
            F = faixas_[size_t(i)].limite;
            A = faixas_[size_t(i)].aliq;
            if (F >= base_aliq) {
                B = tipo == TTypeCalcINSS::tciUltimaFaixaPercFixo ? Vinte : A;
                break;
            }
        }
    }

    // Step 3: the base.
    res.BaseINSS = X + S + P + ((p.prPorTomador && Progressivo(tipo)) ? G : p.prBase);
    if (!p.prPercInss.IsZero())
        res.BaseINSS = inss::PercentualCentavos(res.BaseINSS, p.prPercInss);

    if (!Progressivo(tipo)) {
        // Step 4a: fixed-rate kinds.
        if (!p.prFaixaInss.IsZero())
            B = p.prFaixaInss;
        if (!prCalcularBaseMVMesmaRaiz) {
            if (M > zero)
                M = M - R;
            R = zero;
        }
        auto zera_se_teto = [&] {
            if (T <= M || T <= S || T <= X || T <= P)
                res.BaseINSS = zero;
        };
        if (!N) {
            if (M > zero) {
                if (res.BaseINSS + M + S + P + X > T) {
                    // The self-employed service calculation keeps the whole ceiling (by class name, as
                    // its owner is named: a descendant does not match).
                    bool autonomo = p.prMultiplosContratos && p.prMultiplosContratos->Owner() &&
                                    UpperCase(p.prMultiplosContratos->Owner()->ClassName()) == "TCALCULO_AUTONOMO";
                    res.BaseINSS = autonomo ? T : T - M;
                } else {
                    zera_se_teto();
                }
                F = res.BaseINSS;
            }
            if (p.prCalculo && S > zero && M.IsZero()) {
                res.BaseINSS = S >= T ? zero : std::min(res.BaseINSS, T);
                F = res.BaseINSS;
            }
        }
        if (N)
            N = TetoRegistroNovo(p.prIndicadorMV, M, T, res.BaseINSS, F, zera_se_teto);
        auto E = [&](Currency v) { return (R > zero && res.BaseINSS > zero) ? v + R : v; };
        // Fixed rates: the whole base at one rate; a contributor's is rounded to the cent, the employee's
        // 8 % stays cut.
        const bool corta = !TaxaDeContribuinte(tipo);
        if (B.IsZero() && tipo == TTypeCalcINSS::tciNormalFaixaPercFixo) {
            if (res.BaseINSS < F) {
                res.ValINSS = inss::PercentualCentavos(E(res.BaseINSS), A, corta);
            } else {
                res.ValINSS = inss::PercentualCentavos(E(F), A, corta);
                res.BaseINSS = F;
            }
        } else if (B.IsZero()) {
            res.ValINSS = inss::PercentualCentavos(E(F), A, corta);
        } else {
            res.ValINSS = inss::PercentualCentavos(E(res.BaseINSS), B, corta);
        }
        if (prCalcularBaseMVMesmaRaiz && R > zero) {
            TParamInss q = p;
            q.prBase = R;
            q.prBaseAgrupada = zero;
            q.prPorTomador = false;
            res.ValINSS -= ValorInssNovo(q, false, true).ValINSS;
        }
        if (B.IsZero()) {
            if (!G.IsZero() && res.BaseINSS < F)
                res.ValINSS = MulDiv(res.BaseINSS, res.ValINSS, G, 2);
            res.AliqINSS = A;
        } else {
            res.AliqINSS = B;
        }
        if (N) {
            res.BaseINSSMV = p.prBase + P + S + X + M;
            if (!p.prPercInss.IsZero())
                res.BaseINSSMV = inss::PercentualCentavos(res.BaseINSSMV, p.prPercInss);
            res.BaseINSS = p.prBase;
            if (!M.IsZero())
                res.ValINSS = Max0(res.ValINSS - Pv - Xv);
            if ((p.prIndicadorMV == 0 && M >= T) || p.prIndicadorMV == 3)
                res.ValINSS = zero;
        } else {
            res.ValINSS = res.ValINSS - Pv - Xv - (prCalculandoMV ? zero : Sv);
            if (p.prComplementar && res.BaseINSS != p.prBase + P + X)
                res.BaseINSS = res.BaseINSS + P + S + X;
            if (!p.prComplementar && (res.BaseINSS.IsZero() || res.BaseINSS < T))
                res.BaseINSS = p.prBase + P + S + X;
            res.BaseINSSMV = p.prBase + P + S + X + M;
        }
        return res;
    }

    // Step 4b: progressive kinds, slice by slice; the slices covered by other employments are skipped.
    if (M > zero)
        M = M - R;
    if (!prCalcularBaseMVMesmaRaiz)
        R = zero;
    res.BaseINSS = res.BaseINSS + M + R;
    Currency Q;
    // The slices are summed at full precision and the contribution rounded once to the cent, as the
    // published tables do (2025: 3,500.00 -> 313.41; ceiling 951.63). Cutting each slice lost up to 2 cents.
    inss::SomaFaixas soma_faixas;
    for (int i = inicio; i >= 0 && i < n && faixas_[size_t(i)].cod == p.prCodInss; ++i) {
        const Faixa &f = faixas_[size_t(i)];
        Currency coberta = Max0(std::min(f.limite, M) - Q);
        Currency tributada = std::min(f.limite, res.BaseINSS) - Q - coberta;
        soma_faixas.Soma(tributada, f.aliq);
        res.AliqINSS = tipo == TTypeCalcINSS::tciUltimaFaixaPercFixo ? Vinte : f.aliq;
        Q = f.limite;
        if (Q >= res.BaseINSS)
            break;
    }
    res.ValINSS += soma_faixas.Centavos();
    res.BaseINSS = res.BaseINSS - P - X;
    res.ValINSS = res.ValINSS - Pv - Xv - Sv;
    if (prCalcularBaseMVMesmaRaiz && R > zero) {
        TParamInss q = p;
        q.prBase = R;
        q.prBaseAgrupada = zero;
        q.prPorTomador = false;
        TResultInss raiz = ValorInssNovo(q, false, false);
        res.BaseINSS -= raiz.BaseINSS;
        res.ValINSS -= raiz.ValINSS;
    }
    const bool rateio = p.prPorTomador && !G.IsZero();
    if (rateio) {
        res.ValINSS = MulDiv(res.ValINSS, p.prBase, G, 2);
        res.BaseINSS = MulDiv(res.BaseINSS, p.prBase, G, 2);
        res.BaseINSS = Max0(res.BaseINSS - MulDiv(M, p.prBase, G, 2));
        res.BaseINSSMV = X + S + P + p.prBase + MulDiv(M + R, p.prBase, G, 2);
    } else {
        res.BaseINSS = Max0(res.BaseINSS - M);
        res.BaseINSSMV = R + M + X + S + P + p.prBase;
    }
    return res;
}

TResultInss TInssFaixasMGR::ValorInssAnterior(const TParamInss &p) {
    const TTypeCalcINSS tipo = p.prTipoCalculoInss;
    const Currency zero;
    const Currency T = BaseTetoInss(p.prCodInss);
    SearchCalc(p.prCodInss);
    const int inicio = pos_;
    Currency F, A, B, M, V, C, S, Sv, P, Pv;
    const bool complementar = p.prComplementar || p.prCalculoIntermitente;
    if (complementar) {
        P = p.prBaseMV;
        Pv = p.prValMV;
    }
    const Currency X = p.prTransfInssBase, Xv = p.prTransfInssValor, G = p.prBaseAgrupada;
    bool N = false;
    TResultInss res;

    // 1-3: other employments, shared among takers, and the contributor's earlier payments.
    TotaisMV mv = LeOutrosVinculos(p, false);
    M = mv.M;
    V = mv.V;
    C = mv.C;
    N = mv.N;
    if (p.prPorTomador && mv.lidos)
        M = MulDiv(M, p.prValorProporc, p.prTotalProporc, 4);
    if (p.prCalculo) {
        S = p.prBaseMV - M;
        Sv = p.prValMV - V;
    }

    Currency base_aliq = BaseAliquota(p, G, C, P, S, X);

    // 4: one rate for the whole base.
    const int n = int(faixas_.size());
    bool fim = false; // the walk went past the last loaded bracket
    if (!Progressivo(tipo)) {
        int ultima = UltimaFaixa(inicio, p.prCodInss);
        Currency ultima_aliq;
        if (ultima >= 0) {
            F = faixas_[size_t(ultima)].limite;
            ultima_aliq = faixas_[size_t(ultima)].aliq;
        }
        A = tipo == TTypeCalcINSS::tciPercFixo              ? Vinte
            : tipo == TTypeCalcINSS::tciNormalFaixaPercFixo ? Oito
                                                            : ultima_aliq;
        if (base_aliq <= F) {
            if (tipo == TTypeCalcINSS::tciPercFixo)
                B = Vinte;
            else if (tipo == TTypeCalcINSS::tciUltimaFaixa)
                B = ultima_aliq;
        }
    } else {
        int i = inicio;
        for (; i >= 0 && i < n && faixas_[size_t(i)].cod == p.prCodInss; ++i) {
            F = faixas_[size_t(i)].limite;
            A = faixas_[size_t(i)].aliq;
            if (F >= base_aliq) {
                B = tipo == TTypeCalcINSS::tciUltimaFaixaPercFixo ? Vinte : A;
                break;
            }
        }
        fim = i >= n;
    }

    // 5: the base.
    res.BaseINSS = X + S + P + p.prBase;
    if (!p.prFaixaInss.IsZero())
        B = p.prFaixaInss;
    if (!p.prPercInss.IsZero())
        res.BaseINSS = inss::PercentualCentavos(res.BaseINSS, p.prPercInss);

    // 6-7: the ceiling less the other employments.
    auto zera_se_teto = [&] {
        if (T <= M || T <= S || T <= X || T <= P)
            res.BaseINSS = zero;
    };
    if (!N) {
        if (M > zero) {
            if (X + P + S + M + res.BaseINSS > T)
                res.BaseINSS = T - M;
            else
                zera_se_teto();
            F = res.BaseINSS;
        }
        if (p.prCalculo && S > zero && M.IsZero()) {
            res.BaseINSS = S >= T ? zero : std::min(res.BaseINSS, T);
            F = res.BaseINSS;
        }
    } else {
        N = TetoRegistroNovo(p.prIndicadorMV, M, T, res.BaseINSS, F, zera_se_teto);
    }

    // 8: the amount to the cent. The employee table's own rates round, as the contributions of the
    // employee tables are published (2019 ceiling: 5,839.45 x 11% = 642.34, cut it would be 642.33), and
    // so do a contributor's flat rates; the other fixed and forced rates are cut, as under the bracket rule.
    const bool corta = !TaxaDeContribuinte(tipo) && (tipo != TTypeCalcINSS::tciNormal || !p.prFaixaInss.IsZero());
    auto ajuste_agrupada = [&] {
        if (!G.IsZero() && res.BaseINSS < F)
            res.ValINSS = MulDiv(res.BaseINSS, res.ValINSS, G, 2);
    };
    if (B.IsZero()) {
        if (tipo == TTypeCalcINSS::tciNormalFaixaPercFixo) {
            if (res.BaseINSS < F) {
                res.ValINSS = inss::PercentualCentavos(res.BaseINSS, A, corta);
            } else {
                res.ValINSS = inss::PercentualCentavos(F, A, corta);
                res.BaseINSS = F;
            }
        } else {
            res.ValINSS = inss::PercentualCentavos(F, A, corta);
        }
        ajuste_agrupada();
        res.AliqINSS = tipo == TTypeCalcINSS::tciUltimaFaixaPercFixo ? Vinte : A;
    } else {
        if (!fim || !Progressivo(tipo)) {
            res.ValINSS = inss::PercentualCentavos(res.BaseINSS, B, corta);
        } else {
            // A forced rate with the base above every limit: the rate on the last limit.
            res.ValINSS = inss::PercentualCentavos(F, B, corta);
            ajuste_agrupada();
        }
        res.AliqINSS = B;
    }

    // 9-10: earlier amounts.
    if (!N) {
        res.ValINSS = res.ValINSS - Pv - Xv - Sv;
        if (complementar && res.BaseINSS != X + P + p.prBase)
            res.BaseINSS = X + S + P + res.BaseINSS;
        if (!complementar && (res.BaseINSS.IsZero() || res.BaseINSS < T))
            res.BaseINSS = X + S + P + p.prBase;
        res.BaseINSSMV = M + (X + S + P + p.prBase);
    } else {
        res.BaseINSSMV = M + (X + S + P + p.prBase);
        if (!p.prPercInss.IsZero())
            res.BaseINSSMV = inss::PercentualCentavos(res.BaseINSSMV, p.prPercInss);
        res.BaseINSS = p.prBase;
        if (!M.IsZero())
            res.ValINSS = Max0(res.ValINSS - Pv - Xv - Sv);
        if ((p.prIndicadorMV == 0 && M >= T) || p.prIndicadorMV == 3)
            res.ValINSS = zero;
    }
    // 11: an employer paying a contributor by receipt shows no rate (the amount stays).
    if (p.prEmp > 0 && GetIsEmpPFCalcRPA(p.prEmp, p.prCol, p.prRefCalc, p.prCalculo, p.prCodServico))
        res.AliqINSS = zero;
    return res;
}

bool TInssFaixasMGR::GetIsEmpPFCalcRPA(int prEmp, int prCol, int prRefCalc, bool prCalculo, int prCodServico) {
    auto chave = std::make_tuple(prEmp, prCol, prRefCalc, prCalculo, prCodServico);
    if (auto it = rpa_.find(chave); it != rpa_.end())
        return it->second;
    // Only an employer who is a natural person (tax class 21 or 22) pays by receipt; the class is the
    // company's, asked once per month and not for each employee.
    auto classe = empresa_pf_.find({prEmp, prRefCalc});
    if (classe == empresa_pf_.end()) {
        TSQLMGR::Emprestimo q;
        q->CommandText("select ESOC.BDCODCLATRI from QRHF_BASE_TEMPESOCIAL ESOC where ESOC.BDCODEMP = ? and "
                       "ESOC.BDCODCLATRI in (21, 22) and ESOC.BDREFEMP = (select max(BDREFEMP) from "
                       "QRHF_BASE_TEMPESOCIAL where BDCODEMP = ESOC.BDCODEMP and BDREFEMP <= ?)",
                       {Variant(prEmp), Variant(prRefCalc)});
        classe = empresa_pf_.emplace(std::make_pair(prEmp, prRefCalc), !q->Eof()).first;
    }
    if (!classe->second)
        return false;
    const std::string emp = std::to_string(prEmp), col = std::to_string(prCol), ref = std::to_string(prRefCalc);
    bool resultado = [&] {
        std::unique_ptr<TSQLMGR> q2(TSQLMGR::CreateMgr(nullptr)), q3(TSQLMGR::CreateMgr(nullptr));
        int categoria = 0, segunda = 0;
        if (prCalculo) {
            q2->CommandText(" select SERV.BDCODEMP, SERV.BDCODTER  from QRH_BASE_TSERVTERC SERV  join QRH_BASE_TCUSTOM "
                            "TOM on (SERV.BDCODCENTRO = TOM.BDCODCENTRO and SERV.BDCODTPCC = TOM.BDCODTPCC and "
                            "TOM.BDCODLOT in (1, 21))  where SERV.BDCODEMP = " +
                            emp + " and  SERV.BDCODTER = " + col +
                            " and  SERV.BDCODSERV = " + std::to_string(prCodServico));
            if (!q2->Eof())
                return false;
            q3->CommandText(" select first 1 FGTSTER.BDCATEGORIAESOCIAL, FGTSTER.BDCATEGORIATER  from "
                            "QRHF_BASE_TTERC_FGTSGPS FGTSTER  where FGTSTER.BDCODTER = " +
                            col + " order by BDREFTERC desc");
            if (!q3->Eof()) {
                categoria = q3->FN("BDCATEGORIAESOCIAL").AsInteger();
                segunda = q3->FN("BDCATEGORIATER").AsInteger();
            }
        } else {
            q2->CommandText(
                " select PREP.BDCODEMP, PREP.BDCODCOL  from QRHF_EMP_TPREPFN PREP  join QRH_BASE_TCUSTOM TOM "
                "on (PREP.BDCODCENTRO = TOM.BDCODCENTRO and PREP.BDCODTPCC = TOM.BDCODTPCC and "
                "TOM.BDCODLOT in (1, 21))  where PREP.BDCODEMP = " +
                emp + " and  PREP.BDCODCOL = " + col +
                " and  PREP.BDREFENTRADA = (select max(BDREFENTRADA)  from QRHF_EMP_TPREPFN  where "
                "BDCODEMP = PREP.BDCODEMP and  BDCODCOL = PREP.BDCODCOL and  BDREFENTRADA <= " +
                ref + ") ");
            if (!q2->Eof())
                return false;
            q3->CommandText(" select first 1 FGTS.BDCATEGORIAESOCIAL, FGTS.BDCATEGORIACOL  from "
                            "QRHF_EMP_TCOLCON_FGTSGPS FGTS  where BDCODEMP = " +
                            emp + " and bdcodcol = " + col + " order by BDREFCOL desc");
            if (!q3->Eof()) {
                categoria = q3->FN("BDCATEGORIAESOCIAL").AsInteger();
                segunda = q3->FN("BDCATEGORIACOL").AsInteger();
            }
        }
        return ContribuinteRPA(categoria) && segunda == 22;
    }();
    rpa_[chave] = resultado;
    return resultado;
}

} // namespace folha
