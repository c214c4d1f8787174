// The splitter between a consultation's tree and its data: dragged (or moved with the arrows) it sets the
// tree's width, which the browser keeps for the next time the page opens.
export function divisor(divisao) {
  const chave = `folha.divisor.${divisao.dataset.divisao}`;
  const barra = divisao.querySelector('.divisor');
  const aplica = (px) => divisao.style.setProperty('--largura-arvore', `${Math.max(120, Math.min(px, 900))}px`);
  const guardada = Number(localStorage.getItem(chave));
  if (guardada) aplica(guardada);
  const guarda = () => localStorage.setItem(chave, String(Math.round(divisao.firstElementChild.getBoundingClientRect().width)));
  barra.addEventListener('pointerdown', (e) => {
    barra.setPointerCapture(e.pointerId);
    const inicio = divisao.getBoundingClientRect().left;
    const move = (ev) => aplica(ev.clientX - inicio);
    barra.addEventListener('pointermove', move);
    barra.addEventListener('pointerup', () => { barra.removeEventListener('pointermove', move); guarda(); }, { once: true });
  });
  barra.addEventListener('keydown', (e) => {
    if (e.key !== 'ArrowLeft' && e.key !== 'ArrowRight') return;
    e.preventDefault();
    aplica(divisao.firstElementChild.getBoundingClientRect().width + (e.key === 'ArrowLeft' ? -20 : 20));
    guarda();
  });
}
