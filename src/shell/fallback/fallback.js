// Shows one live answer from the backend, so a build without the page still proves the bridge.
const out = document.getElementById("metrics");
const show = async () => {
  try {
    out.textContent = JSON.stringify(await window.orvane.invoke("get_metrics"));
  } catch (error) {
    out.textContent = String(error);
  }
};
if (window.orvane) {
  show();
  setInterval(show, 2000);
} else {
  out.textContent = "not inside the Orvane window";
}
