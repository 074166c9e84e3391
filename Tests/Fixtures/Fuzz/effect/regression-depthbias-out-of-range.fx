# Depth-only drates rap; }.
state ShaBodwias { depthbias = 100022222222222222222222222222222222222222222222220; slopescaledbias = SkyVS1.0; depthbias = SkyV.ÿÿÿS; state ates; }Š}
